/*
 * Builds the files a project starts from by filling the @KEY@ markers of raw-string skeletons with
 * the design's values. WriteAll drives it: it gets the header, source and makefile from the
 * Generate calls and hands each to its Skeleton method, then opens the application source itself.
 * The Skeleton methods write a banner and a text in one call, while the private Text methods only
 * build strings. The design is held by reference, so it has to outlive the writer.
 */
#include "SkeletonWriter.h"

#include "HostText.h"

#include <CodeText.h>
#include <ValueRules.h>

#include <map>

namespace {

// Replaces every @KEY@ of `text` by its value.
std::string filled(std::string text, const std::map<std::string, std::string>& values) {
    // Keys are taken in the map's sorted order, so a value holding the marker of a later key would
    // have that filled too. Values that may hold any text need their "@" escaped first, as
    // ApplicationText does with the title.
    for (const auto& [key, value] : values) {
        const std::string marker = "@" + key + "@";
        // The search goes on behind the inserted value, so a value holding its own marker cannot
        // loop forever. With CLASS as Panel, "@CLASS@.h" becomes "Panel.h" and the next search
        // starts at offset 5.
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// Writes the rectangle as a C++ constructor call, ready to stand in generated source.
std::string rectText(const BRect& rect) {
    return "BRect(" + numberText(rect.left) + ", " + numberText(rect.top) + ", " +
           numberText(rect.right) + ", " + numberText(rect.bottom) + ")";
}

// The marker lines the components' generators look for: the guard's "#define", the first
// "public:" after the "class" line.
constexpr const char* kHeader = R"(
#ifndef @GUARD@
#define @GUARD@

#include <Message.h>
#include <View.h>

class @CLASS@ : public BView
{
public:
	@CLASS@(BRect frame);
	void AttachedToWindow() override;
	void MessageReceived(BMessage* message) override;
};

#endif
)";

// The constructor's body opens the file's first "{"; AttachedToWindow's "BView" line comes
// after its own "{"; the line holding "defaut" closes the switch's cases.
constexpr const char* kSource = R"(
#include "@CLASS@.h"

@CLASS@::@CLASS@(BRect frame)
	: BView(frame, "@CLASS@", B_FOLLOW_ALL, B_WILL_DRAW)
{
}

void @CLASS@::AttachedToWindow()
{
	BView::AttachedToWindow();
}

void @CLASS@::MessageReceived(BMessage* message)
{
	switch (message->what) {
	// defaut: what no case above takes goes to BView.
	default:
		BView::MessageReceived(message);
		break;
	}
}
)";

// The "SRCS=" list, one source a line, is closed by a comment line.
constexpr const char* kMakeFile = R"(
# Builds @PROGRAM@ against the installed Korvalint kit, found with pkg-config
# (set PKG_CONFIG_PATH to PREFIX/lib/pkgconfig for a kit installed in PREFIX).
# ./@PROGRAM@ shows its window on the desktop (DISPLAY or WAYLAND_DISPLAY set) and runs until the
# window is closed; without a display, or with KORVALINT_DESKTOP=headless, it prints the window's
# view tree and quits. --screenshot FILE.png writes the window's picture in both cases;
# KORVALINT_LOG=messages prints each message the program handles on standard error.
PROGRAM = @PROGRAM@
SRCS= \
@APPSOURCE@ \
# end of sources

ifeq ($(shell pkg-config --exists korvalint-kit && echo yes),)
$(error korvalint-kit not found by pkg-config: set PKG_CONFIG_PATH to PREFIX/lib/pkgconfig)
endif

CXXFLAGS ?= -O2
CXXFLAGS += -std=c++20 -Wall -Wno-multichar $(shell pkg-config --cflags korvalint-kit)
LDLIBS += $(shell pkg-config --libs korvalint-kit)
OBJS = $(SRCS:.cpp=.o)

$(PROGRAM): $(OBJS)
	$(CXX) $(LDFLAGS) -o $@ $(OBJS) $(LDLIBS)

$(OBJS): @CLASS@.h

clean:
	rm -f $(PROGRAM) $(OBJS)

.PHONY: clean
)";

// The text opens with a line break, so it starts on a line of its own after the banner. The
// generated program unlocks its window before asking for the screenshot, and its exit status is 1
// when the picture could not be written and 2 when the arguments are wrong.
constexpr const char* kApplication = R"(
// Opens a window holding the @CLASS@ view and prints the window's view tree (each view's class,
// name and frame). On a display it runs until the window is closed; headless it quits at once.
// With --screenshot FILE.png it also writes the window's picture.
#include "@CLASS@.h"

#include <AppDefs.h>
#include <Application.h>
#include <Desktop.h>
#include <Messenger.h>
#include <Window.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

static std::string ClassOf(BView* view)
{
	int status = 0;
	char* name = abi::__cxa_demangle(typeid(*view).name(), NULL, NULL, &status);
	std::string text = status == 0 ? name : typeid(*view).name();
	free(name);
	return text;
}

static void PrintFrame(const std::string& kind, const char* name, BRect frame, int depth)
{
	printf("%*s%s \"%s\" BRect(%g, %g, %g, %g)\n", depth * 2, "", kind.c_str(),
		name != NULL ? name : "", frame.left, frame.top, frame.right, frame.bottom);
}

static void PrintView(BView* view, int depth)
{
	PrintFrame(ClassOf(view), view->Name(), view->Frame(), depth);
	for (int32 i = 0; i < view->CountChildren(); i++)
		PrintView(view->ChildAt(i), depth + 1);
}

// Closing the window ends the program.
class @PROGRAM@Window : public BWindow
{
public:
	@PROGRAM@Window()
		: BWindow(@WINDOWFRAME@, "@TITLE@", @LOOK@,
			@WINDOWFLAGS@)
	{
	}

	bool QuitRequested() override
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}
};

class @PROGRAM@App : public BApplication
{
public:
	// `screenshot`: where to write the window's picture, or NULL.
	explicit @PROGRAM@App(const char* screenshot)
		: BApplication("application/x-vnd.Korvalint-@PROGRAM@"),
		  fScreenshot(screenshot)
	{
	}

	int ExitStatus() const { return fExitStatus; }

	void ReadyToRun() override
	{
		BWindow* window = new @PROGRAM@Window();
		window->Lock();
		window->AddChild(new @CLASS@(@VIEWFRAME@));
		window->Unlock();
		window->Show();

		window->Lock();
		PrintFrame("BWindow", window->Title(), window->Frame(), 0);
		for (int32 i = 0; i < window->CountChildren(); i++)
			PrintView(window->ChildAt(i), 1);
		window->Unlock();
		if (fScreenshot != NULL
			&& BDesktop::Default().WriteScreenshot(BMessenger(window), fScreenshot) != B_OK) {
			fprintf(stderr, "cannot write the screenshot %s\n", fScreenshot);
			fExitStatus = 1;
		}
		// Whoever reads the tree through a pipe gets it while the window is still open.
		fflush(stdout);
		if (!BDesktop::Default().HasDisplay())
			PostMessage(B_QUIT_REQUESTED);
	}

private:
	const char* fScreenshot;
	int fExitStatus = 0;
};

int main(int argc, char** argv)
{
	const char* screenshot = NULL;
	if (argc == 3 && strcmp(argv[1], "--screenshot") == 0)
		screenshot = argv[2];
	else if (argc != 1) {
		fprintf(stderr, "usage: %s [--screenshot FILE.png]\n", argv[0]);
		return 2;
	}
	@PROGRAM@App application(screenshot);
	application.Run();
	return application.ExitStatus();
}
)";

}  // namespace

// Joining an empty name to the folder adds the closing separator, so "out" becomes "out/" and file
// names can be appended directly.
TSkeletonWriter::TSkeletonWriter(const Design& design, const std::filesystem::path& folder,
    std::string credit, std::string author)
    : TCodeGenerator(true), fDesign(design), fFolder((folder / "").string()),
      fCredit(std::move(credit)), fAuthor(std::move(author)) {}

// Works in the order header, source, makefile, application and stops at the first failure; the
// files written before it stay on disk.
bool TSkeletonWriter::WriteAll() {
    // Local copies, because the Generate calls are given writable character pointers, which the
    // const design and the constant file name cannot provide.
    std::string className = fDesign.containerClass;
    std::string makeFileName = kMakeFileName;
    if (!SkeletonH(GenerateH(fFolder.data(), className.data())) ||
        !SkeletonCPP(GenerateCPP(fFolder.data(), className.data())) ||
        !SkeletonMakeFile(GenerateMakeFile(fFolder.data(), makeFileName.data())))
        return false;
    // Frees what an earlier call left in the slot; deleting a null pointer does nothing. The slot
    // holds the new file before it is written, so it stays reachable there even when the writing
    // fails.
    delete fExtraFile;
    fExtraFile = new TFileRW((fFolder + ApplicationSourceName()).c_str());
    return SkeletonApplication(fExtraFile);
}

// Each file is written once, its banner with the rest.
bool TSkeletonWriter::SkeletonH(TFileRW* header) {
    return header->WriteALine(BannerText() + HeaderText());
}

bool TSkeletonWriter::SkeletonCPP(TFileRW* source) {
    return source->WriteALine(BannerText() + SourceText());
}

bool TSkeletonWriter::SkeletonMakeFile(TFileRW* makeFile) {
    // Takes the makefile's own banner, since comments there start with "#" and not with the C++
    // marks.
    return makeFile->WriteALine(MakeFileBannerText() + MakeFileText());
}

bool TSkeletonWriter::SkeletonApplication(TFileRW* source) {
    return source->WriteALine(BannerText() + ApplicationText());
}

std::string TSkeletonWriter::CreditText() const {
    // The class name in the call matters: without it the override would call itself without end.
    return fCredit.empty() ? TCodeGenerator::CreditText() : fCredit;
}

std::string TSkeletonWriter::AuthorText() const {
    return fAuthor.empty() ? TCodeGenerator::AuthorText() : fAuthor;
}

std::string TSkeletonWriter::HeaderText() const {
    return filled(
        kHeader, {{"GUARD", TValueRules::HeaderGuardOf(fDesign.containerClass)}, {"CLASS", fDesign.containerClass}});
}

std::string TSkeletonWriter::SourceText() const {
    return filled(kSource, {{"CLASS", fDesign.containerClass}});
}

std::string TSkeletonWriter::MakeFileText() const {
    // For a program named Demo the makefile builds Demo from a source list holding DemoApp.cpp.
    // CLASS names the header whose change rebuilds the objects.
    return filled(kMakeFile, {{"PROGRAM", fDesign.program}, {"APPSOURCE", ApplicationSourceName()},
                                 {"CLASS", fDesign.containerClass}});
}

std::string TSkeletonWriter::ApplicationText() const {
    // The view keeps its own left and top, so these become margins in the window. A view of (10,
    // 10, 300, 200) gives a window of (100, 100, 400, 300).
    const BRect& view = fDesign.containerFrame;
    // The window is just large enough to hold the view where the design puts it.
    BRect window(100, 100, 100 + view.right, 100 + view.bottom);
    // Without a window entry in the design, the defaults of WindowDesign apply, its look among
    // them.
    const WindowDesign shown = fDesign.window.value_or(WindowDesign());
    // The program's name is an identifier; a title of the design's own may hold anything, an
    // "@" too, which is written escaped so that no @KEY@ of the skeleton forms in it.
    std::string title = fDesign.program;
    // A title that is set but empty stays empty and does not fall back to the program's name. An
    // "@" is written as its octal escape, so a@b becomes a\100b in the source and compiles back to
    // a@b. Three digits are the most an octal escape takes, so a digit after the "@" is not
    // swallowed.
    if (shown.title) {
        title.clear();
        for (char c : EscapedLiteral(*shown.title))
            title += c == '@' ? std::string("\\100") : std::string(1, c);
    }
    // No flags give "0", which keeps the constructor's argument valid. Two flags such as
    // B_NOT_CLOSABLE and B_NOT_ZOOMABLE give "B_NOT_CLOSABLE | B_NOT_ZOOMABLE", since the bar is
    // added only once something stands before it.
    std::string flags = shown.flags.empty() ? "0" : "";
    for (const std::string& flag : shown.flags)
        flags += (flags.empty() ? "" : " | ") + flag;
    return filled(kApplication,
        {{"PROGRAM", fDesign.program}, {"CLASS", fDesign.containerClass},
            {"WINDOWFRAME", rectText(window)}, {"VIEWFRAME", rectText(view)}, {"TITLE", title},
            {"LOOK", shown.look}, {"WINDOWFLAGS", flags}});
}
