// The kit on a real display: an Xvfb server, real pointer and key events from xdotool, the X
// server's own picture of each window set beside the kit's, and KORVALINT_LOG=messages to see
// what the programs send.
#include "HostTestSupport.h"
#include "Picture.h"
#include "Program.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace hosttest;

XServer* gServer = nullptr;

class ServerEnvironment : public testing::Environment {
public:
    void SetUp() override { gServer = new XServer; }
    void TearDown() override {
        delete gServer;
        gServer = nullptr;
    }
};

const testing::Environment* const kServer =
    testing::AddGlobalTestEnvironment(new ServerEnvironment);

class DisplayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(gServer->Name().empty())
            << "no X server: Xvfb must be installed and a display of " KORVALINT_TEST_DISPLAYS
               " free (or KORVALINT_TEST_DISPLAY set)";
    }

    // The environment of a program shown on the test's display, its messages logged (and, in a
    // sanitizer build, the leaks of the display's system libraries left out).
    std::vector<std::string> DisplayEnvironment() const {
        return {"DISPLAY=" + gServer->Name(), "KORVALINT_DESKTOP=display", "KORVALINT_LOG=messages",
            "XDG_CONFIG_HOME=" + fFolder.path().string() + "/",
            "LSAN_OPTIONS=suppressions=" KORVALINT_SOURCE_DIR "/tests/display/lsan.supp"};
    }

    CommandResult X(const std::string& command) {
        return run("DISPLAY=" + gServer->Name() + " " + command, fFolder.path());
    }

    // Openbox, a window manager that frames, places, raises and focuses the windows as a
    // desktop does, once it manages the screen (it runs the start-up command then).
    std::unique_ptr<Program> StartWindowManager() {
        const std::string folder = fFolder.path().string();
        auto manager = std::make_unique<Program>(
            std::vector<std::string>{"/bin/sh", "-c", "exec openbox --startup 'echo managing'"},
            std::vector<std::string>{"DISPLAY=" + gServer->Name(), "XDG_CONFIG_HOME=" + folder,
                "XDG_CACHE_HOME=" + folder},
            folder);
        EXPECT_EQ(manager->OutputLine("managing"), "managing") << manager->Errors();
        return manager;
    }

    // The X window titled so, once it is mapped.
    unsigned long WindowNamed(const std::string& title) {
        CommandResult found =
            X("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$'");
        EXPECT_EQ(found.status, 0) << found.err;
        return std::stoul(found.out.empty() ? "0" : found.out);
    }

    // The X server's picture of a window, as ImageMagick's import reads it.
    std::unique_ptr<Picture> Capture(unsigned long window) {
        const std::string path = (fFolder / "x.png").string();
        CommandResult captured = X("import -window " + std::to_string(window) + " '" + path + "'");
        EXPECT_EQ(captured.status, 0) << captured.err;
        return std::make_unique<Picture>(path);
    }

    // How many pixels differ between the X window and `expected`; the window's content reaches
    // the server a little after the window is mapped, so it is read until it matches or a
    // number of reads have gone by.
    int DifferingPixels(unsigned long window, const Picture& expected) {
        int differing = -1;
        for (int read = 0; read < 50 && differing != 0; read++) {
            std::unique_ptr<Picture> shown = Capture(window);
            if (shown->Width() != expected.Width() || shown->Height() != expected.Height())
                continue;
            differing = 0;
            for (int y = 0; y < expected.Height(); y++) {
                for (int x = 0; x < expected.Width(); x++)
                    differing += shown->At(x, y) != expected.At(x, y);
            }
        }
        return differing;
    }

    // Reads the pixel at (x, y) of the X window until it is `colour` or reads run out.
    bool ShowsColourAt(unsigned long window, int x, int y, rgb_color colour) {
        for (int read = 0; read < 50; read++) {
            if (Capture(window)->At(x, y) == colour)
                return true;
        }
        return false;
    }

    // Reads the X window until `rect` holds the dark pixels of a text, or reads run out.
    bool ShowsTextIn(unsigned long window, BRect rect) {
        for (int read = 0; read < 50; read++) {
            std::unique_ptr<Picture> shown = Capture(window);
            int dark = 0;
            for (int y = static_cast<int>(rect.top); y <= rect.bottom; y++) {
                for (int x = static_cast<int>(rect.left); x <= rect.right; x++)
                    dark += shown->At(x, y).red < 100 && shown->At(x, y).alpha == 255;
            }
            if (dark > 20)
                return true;
        }
        return false;
    }

    // A drag from the builder's palette: pressed at `from`, then, once the builder has the
    // press, moved through `path` and released. On a bare X server the moves reach the builder
    // relative to the window it takes the pointer for when it handles the press; moves made
    // before then reach the palette, held inside it, and the drop lands there.
    void DragFromPalette(
        Program& builder, const std::string& from, const std::vector<std::string>& path) {
        CommandResult pressed = X("xdotool mousemove " + from + " mousedown 1");
        ASSERT_EQ(pressed.status, 0) << pressed.err;
        ASSERT_NE(builder.ErrorLine("\"Add-ons\" '_MDN'"), "") << builder.Errors();
        std::string moves;
        for (const std::string& point : path)
            moves += " mousemove " + point;
        CommandResult released = X("xdotool" + moves + " mouseup 1");
        ASSERT_EQ(released.status, 0) << released.err;
    }

    // Generates the project of the design text into the folder `name` with the installed
    // command and builds it there, as a user would.
    void BuildDesign(const std::string& design, const std::string& name) {
        WriteFile(fFolder / (name + ".json"), design);
        CommandResult generated = run(std::string("'") + KORVALINT_INSTALLED_COMMAND +
                                          "' generate " + name + ".json --out " + name,
            fFolder.path());
        ASSERT_EQ(generated.status, 0) << generated.err;
        CommandResult built = run(std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR +
                                      "' make -C " + name + " LDFLAGS='" +
                                      KORVALINT_EXE_LINKER_FLAGS + "'",
            fFolder.path());
        ASSERT_EQ(built.status, 0) << built.out << built.err;
    }

    TempFolder fFolder;
};

// The four edges that `format` reads from `line`, starting at the first `start`; invalid when
// the line has none.
BRect FrameIn(const std::string& line, const char* start, const char* format) {
    BRect frame;
    const size_t at = line.find(start);
    if (at != std::string::npos)
        sscanf(line.c_str() + at, format, &frame.left, &frame.top, &frame.right, &frame.bottom);
    return frame;
}

// "BRect(L, T, R, B)" at the end of a printed view-tree line.
BRect PrintedFrame(const std::string& line) {
    return FrameIn(line, "BRect(", "BRect(%f, %f, %f, %f)");
}

// "NAME L T R B" as the editor program prints a view's screen frame.
BRect ScreenFrame(const std::string& line) {
    return FrameIn(line, " ", " %f %f %f %f");
}

std::string Point(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

// Whether the program has printed `line` (a whole line), before now or within the wait: lines
// printed by different threads may come in either order.
bool Said(Program& program, const std::string& line) {
    const std::string& output = program.Output();
    if (output.rfind(line + "\n", 0) == 0 || output.find("\n" + line + "\n") != std::string::npos)
        return true;
    for (std::string read; !(read = program.OutputLine(line)).empty();) {
        if (read == line)
            return true;
    }
    return false;
}

TEST_F(DisplayTest, TheDemoShowsItsWindowMovesItsVolumeFollowsADragAndKeysAndClosingEndsIt) {
    CommandResult demo =
        run(std::string("'") + KORVALINT_INSTALLED_COMMAND + "' demo --out demo", fFolder.path());
    ASSERT_EQ(demo.status, 0) << demo.err;
    CommandResult built = run(std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR +
                                  "' make -C demo LDFLAGS='" + KORVALINT_EXE_LINKER_FLAGS + "'",
        fFolder.path());
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    Program program({(fFolder / "demo" / "Demo").string(), "--screenshot", "kit.png"},
        DisplayEnvironment(), (fFolder / "demo").string());
    const BRect window = PrintedFrame(program.OutputLine("BWindow \"Demo\""));
    const BRect volume = PrintedFrame(program.OutputLine("BSlider \"Volume\""));
    ASSERT_TRUE(volume.IsValid()) << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Demo");
    ASSERT_NE(id, 0u);

    Picture kit((fFolder / "demo" / "kit.png").string());
    ASSERT_TRUE(kit.IsValid());
    EXPECT_EQ(kit.Width(), window.IntegerWidth() + 1);
    EXPECT_EQ(DifferingPixels(id, kit), 0);

    // Moved on the display, the window hears of it as the kit's move, and the pointer's screen
    // positions follow it.
    CommandResult moved = X("xdotool windowmove " + std::to_string(id) + " 200 150");
    ASSERT_EQ(moved.status, 0) << moved.err;
    const std::string frameMoved = "looper \"Demo\" handler \"Demo\" '_WMV'";
    EXPECT_EQ(program.ErrorLine(frameMoved), frameMoved) << program.Errors();

    // From the thumb at 0 (x 8 on the bar, in its row under the label) 100 pixels right: 75.
    const float x = 200 + volume.left + 8;
    const float y = 150 + volume.top + 21;
    CommandResult dragged = X("xdotool mousemove " + Point(x, y) + " mousedown 1 mousemove " +
                              Point(x + 50, y) + " mousemove " + Point(x + 100, y) + " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    // The press invokes, and the release with the value the drag ended on.
    const std::string sent =
        "looper \"Demo\" handler \"TDemoView\" 'LUME' when, source, be:value";
    EXPECT_EQ(program.ErrorLine(sent), sent) << program.Errors();
    EXPECT_EQ(program.ErrorLine(sent), sent) << program.Errors();
    // The bar is filled up to the thumb, which stands at 8 + 101.
    const rgb_color filled = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
    EXPECT_TRUE(ShowsColourAt(id, volume.left + 100, volume.top + 21, filled));
    EXPECT_FALSE(ShowsColourAt(id, volume.left + 120, volume.top + 21, filled));

    // The click left the focus on Volume: End moves it to its limit, and invokes.
    CommandResult key = X("xdotool windowfocus --sync " + std::to_string(id) + " key End");
    ASSERT_EQ(key.status, 0) << key.err;
    EXPECT_EQ(program.ErrorLine(sent), sent) << program.Errors();
    EXPECT_TRUE(ShowsColourAt(id, volume.left + 130, volume.top + 21, filled));

    ASSERT_TRUE(gServer->Close(id));
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

TEST_F(DisplayTest, ThePropertyEditorTakesTypedTextAndValidateSendsIt) {
    Program program({KORVALINT_EDITOR_PROGRAM}, DisplayEnvironment(), fFolder.path().string());
    const BRect field = ScreenFrame(program.OutputLine("edtvalue"));
    const BRect validate = ScreenFrame(program.OutputLine("butValidate"));
    ASSERT_TRUE(validate.IsValid()) << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Standard Property Editor");
    ASSERT_NE(id, 0u);
    Picture kit((fFolder / "editor.png").string());
    ASSERT_TRUE(kit.IsValid());
    EXPECT_EQ(DifferingPixels(id, kit), 0);

    // A click at the text's end, Control-A to select it all, then the new text over it.
    CommandResult typed =
        X("xdotool windowfocus --sync " + std::to_string(id) + " mousemove " +
            Point(field.right - 4, field.top + 9) + " click 1 key ctrl+a type Fast");
    ASSERT_EQ(typed.status, 0) << typed.err;
    CommandResult pressed =
        X("xdotool mousemove " +
            Point((validate.left + validate.right) / 2, (validate.top + validate.bottom) / 2) +
            " click 1");
    ASSERT_EQ(pressed.status, 0) << pressed.err;

    const std::string edit = "looper \"Tool\" handler \"ToolHandler\" 0x00000131 index, Label";
    EXPECT_EQ(program.ErrorLine(edit), edit) << program.Errors();
    EXPECT_EQ(program.OutputLine("edited"), "edited Label = Fast") << program.Output();
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

TEST_F(DisplayTest, AWidenedEditorsCancelShowsAnAlertWindowThatWaitsForItsButton) {
    Program program({KORVALINT_EDITOR_PROGRAM}, DisplayEnvironment(), fFolder.path().string());
    const BRect cancel = ScreenFrame(program.OutputLine("butCancel"));
    ASSERT_TRUE(cancel.IsValid()) << program.Output() << program.Errors();
    const unsigned long editor = WindowNamed("Standard Property Editor");
    ASSERT_NE(editor, 0u);
    // The editor opens 101 wide, which leaves Cancel outside it: a person widens it first, and
    // the window hears of the new size as the kit's resize.
    CommandResult widened = X("xdotool windowsize " + std::to_string(editor) + " 300 120");
    ASSERT_EQ(widened.status, 0) << widened.err;
    const std::string resized = "looper \"Standard Property Editor\" handler \"Standard "
                                "Property Editor\" '_WRS'";
    ASSERT_EQ(program.ErrorLine(resized), resized) << program.Errors();
    CommandResult pressed =
        X("xdotool mousemove " +
            Point((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2) + " click 1");
    ASSERT_EQ(pressed.status, 0) << pressed.err;

    // Cancel's "Debug Only" alert: 310 by 75 and centred a third of the way down the screen,
    // its text in the row above its one button, OK, 75 wide, 10 from the right and bottom.
    const unsigned long alert = WindowNamed("Debug Only");
    ASSERT_NE(alert, 0u);
    std::unique_ptr<Picture> shown = Capture(alert);
    EXPECT_EQ(shown->Width(), 311);
    EXPECT_EQ(shown->Height(), 76);
    EXPECT_TRUE(ShowsTextIn(alert, BRect(10, 10, 300, 30)));
    const BRect screen(0, 0, 1023, 767);
    const float left = (screen.Width() - 310) / 2;
    const float top = (screen.Height() - 75) / 3;
    // It has no close box: the window manager's close leaves it waiting for OK.
    ASSERT_TRUE(gServer->Close(alert));
    CommandResult ok = X("xdotool mousemove " + Point(left + 262, top + 53) + " click 1");
    ASSERT_EQ(ok.status, 0) << ok.err;
    const std::string chosen =
        "looper \"Debug Only\" handler \"Debug Only\" '_kAC' which, when, source, be:value";
    EXPECT_EQ(program.ErrorLine(chosen), chosen) << program.Errors();
}

// The builder on the display as a person meets it: bare, where each window stands where it asks
// to, and once more under openbox, a window manager that frames, places, raises and focuses the
// windows as a desktop does.
class BuilderDisplayTest : public DisplayTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!GetParam())
            return;
        fManager = StartWindowManager();
        ASSERT_FALSE(HasFailure());
    }
    void TearDown() override { fManager.reset(); }

    std::string WriteDesign(const std::string& text) {
        const std::string design = (fFolder / "panel.json").string();
        WriteFile(design, text);
        return design;
    }
    std::unique_ptr<Program> StartBuilder(const std::string& design) {
        return std::make_unique<Program>(
            std::vector<std::string>{KORVALINT_COMMAND, "design", design}, DisplayEnvironment(),
            fFolder.path().string());
    }

    BRect Geometry(unsigned long window) { return gServer->Geometry(window); }

    // A press at `from` and, once the window titled `title` has it, the pointer through
    // `middle` to `to` and let go of: the component's drag starts while the button is down.
    void HeldDrag(Program& builder, const std::string& title, const std::string& from,
        const std::string& middle, const std::string& to) {
        CommandResult pressed = X("xdotool mousemove " + from + " mousedown 1");
        ASSERT_EQ(pressed.status, 0) << pressed.err;
        ASSERT_NE(builder.ErrorLine("handler \"" + title + "\" '_MDN'"), "") << builder.Errors();
        CommandResult dragged =
            X("xdotool mousemove " + middle + " mousemove " + to + " mouseup 1");
        ASSERT_EQ(dragged.status, 0) << dragged.err;
    }

    // Bass at (10, 10) and Treble at (200, 60), two sliders in a TMixerView of the frame
    // `container`; `more`, further members of the document.
    static std::string BassAndTreble(const std::string& container, const std::string& more = "") {
        return R"({
  "container": { "class": "TMixerView", "frame": )" +
               container + R"( },
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Treble", "frame": [200, 60, 350, 90] }
  ])" + more + R"(
}
)";
    }
    // Once Bass's drag has dropped: saved, both 40 right and 50 down, and the builder closed.
    void ExpectBassAndTrebleMovedTogether(
        Program& builder, unsigned long window, const std::string& design) {
        EXPECT_NE(builder.ErrorLine("0x00000202 Component"), "") << builder.Errors();
        ASSERT_NO_FATAL_FAILURE(SaveAndWaitForIt(builder, window));
        const std::string text = ReadFile(design);
        EXPECT_TRUE(holds(text, "\"frame\": [50, 60, 200, 90]")) << text;
        EXPECT_TRUE(holds(text, "\"frame\": [240, 110, 390, 140]")) << "Treble went along\n"
                                                                    << text;
        ASSERT_TRUE(gServer->Close(window));
        EXPECT_EQ(builder.Wait(), 0) << builder.Errors();
    }

    // Until the window has the keyboard focus, or reads run out.
    bool HasKeys(unsigned long window) {
        for (int read = 0; read < 500; read++) {
            if (X("xdotool getwindowfocus").out == std::to_string(window) + "\n")
                return true;
        }
        return false;
    }

    // Ctrl+S in the design window, and a wait until the design is on disk: a save's message is
    // logged as its handling starts, so Ctrl+S goes twice; once the second save starts, the
    // first is written (and the second writes the same text).
    void SaveAndWaitForIt(Program& builder, unsigned long window) {
        CommandResult saved =
            X("xdotool windowfocus --sync " + std::to_string(window) + " key ctrl+s key ctrl+s");
        ASSERT_EQ(saved.status, 0) << saved.err;
        for (int save = 0; save < 2; save++)
            ASSERT_NE(builder.ErrorLine("'Ksav'"), "") << builder.Errors();
    }

    // Until the window is gone from the server, or reads run out.
    bool Gone(unsigned long window) {
        for (int read = 0; read < 500; read++) {
            if (X("xdotool getwindowname " + std::to_string(window)).status != 0)
                return true;
        }
        return false;
    }

    // Reads the X window until every pixel of `rect` is the pixel `offset` away from it, or
    // reads run out.
    bool ShowsAsAt(unsigned long window, BRect rect, BPoint offset) {
        return ReadsUntil(window, rect, offset, true);
    }
    // The same until some pixel of `rect` differs from the one `offset` away.
    bool ShowsOtherThanAt(unsigned long window, BRect rect, BPoint offset) {
        return ReadsUntil(window, rect, offset, false);
    }
    bool ReadsUntil(unsigned long window, BRect rect, BPoint offset, bool same) {
        for (int read = 0; read < 50; read++) {
            std::unique_ptr<Picture> shown = Capture(window);
            bool alike = true;
            for (int y = static_cast<int>(rect.top); alike && y <= rect.bottom; y++) {
                for (int x = static_cast<int>(rect.left); alike && x <= rect.right; x++)
                    alike = shown->At(x, y) == shown->At(x + static_cast<int>(offset.x),
                                                   y + static_cast<int>(offset.y));
            }
            if (alike == same)
                return true;
        }
        return false;
    }

    // Where the index-th title of the window's menu bar begins, in the window: the titles are
    // the runs of dark text on the bar, apart by more than letters are.
    int MenuTitleLeft(unsigned long window, int index) {
        const int gap = 6;
        std::unique_ptr<Picture> shown = Capture(window);
        int run = -1;
        int lastDark = -gap;
        for (int x = 0; x < shown->Width(); x++) {
            bool dark = false;
            for (int y = 2; !dark && y < 18; y++) {
                const rgb_color colour = shown->At(x, y);
                dark = colour.red + colour.green + colour.blue < 384;
            }
            if (!dark)
                continue;
            if (x - lastDark >= gap && ++run == index)
                return x;
            lastDark = x;
        }
        return -1;
    }

    // A press on the name of the row-th row of "Properties", 22 high from 4, a row each in
    // the slider's table order (Name, ClassName, Label, ...).
    std::string RowPoint(BRect properties, int row) {
        return Point(properties.left + 40, properties.top + 4 + 22 * row + 8);
    }

    // Reads the X window until more than `least` pixels of `rect` are `of` the colour, or reads
    // run out.
    bool ShowsIn(
        unsigned long window, BRect rect, const std::function<bool(rgb_color)>& of, int least) {
        for (int read = 0; read < 50; read++) {
            std::unique_ptr<Picture> shown = Capture(window);
            int found = 0;
            for (int y = static_cast<int>(rect.top); y <= rect.bottom; y++) {
                for (int x = static_cast<int>(rect.left); x <= rect.right; x++)
                    found += of(shown->At(x, y));
            }
            if (found > least)
                return true;
        }
        return false;
    }
    // The red of a refusal's text.
    bool ShowsRedIn(unsigned long window, BRect rect) {
        return ShowsIn(
            window, rect,
            [](rgb_color pixel) { return pixel.red > 150 && pixel.green < 90 && pixel.blue < 90; },
            10);
    }
    // The magenta of a snapping guide.
    bool ShowsGuideIn(unsigned long window, BRect rect) {
        return ShowsIn(
            window, rect,
            [](rgb_color pixel) { return pixel.red > 200 && pixel.green < 80 && pixel.blue > 130; },
            20);
    }

    std::unique_ptr<Program> fManager;
};

const char* const kPanel = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "program": "Panel",
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40],
      "properties": { "Label": "Volume" } }
  ],
  "selected": "Volume"
}
)";

// The member that selects Bass of a BassAndTreble design.
const char* const kBassSelected = ",\n  \"selected\": \"Bass\"";

// The design window's title, "panel.json — TPanelView", as xdotool's search matches it: its
// regular expressions take the dash, a character of three bytes, only as part of ".+".
const std::string kPanelTitle = "panel\\.json .+ TPanelView";

// Its slider dragged and its label edited with the real pointer and keys, Enter in the editor,
// Ctrl+S, and the saved document holding both; the title's mark of unsaved changes goes.
TEST_P(BuilderDisplayTest, TakesASliderDragALabelEditEnterAndCtrlS) {
    const std::string design = WriteDesign(kPanel);
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed(kPanelTitle);
    ASSERT_NE(window, 0u) << builder->Errors();
    // The title as window managers read it first, in UTF-8.
    CommandResult named = X("xprop -id " + std::to_string(window) + " _NET_WM_NAME");
    EXPECT_TRUE(holds(named.out, "\"panel.json — TPanelView\"")) << named.out << named.err;
    const BRect shown = Geometry(window);
    const BRect properties = Geometry(WindowNamed("Properties"));
    // In one go, as a quick hand does, so the button may be up again before the design window
    // gets to the press: 40 right and 50 down.
    CommandResult dragged = X("xdotool mousemove " + Point(shown.left + 20, shown.top + 40) +
                              " mousedown 1 mousemove " + Point(shown.left + 40, shown.top + 65) +
                              " mousemove " + Point(shown.left + 60, shown.top + 90) +
                              " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_NE(builder->ErrorLine("handler \"panel.json — TPanelView\" 0x00000202 Component"), "")
        << builder->Errors();
    // The Label row, the fourth.
    CommandResult opened = X("xdotool mousemove " + RowPoint(properties, 2) + " click 1");
    ASSERT_EQ(opened.status, 0) << opened.err;
    const unsigned long editor = WindowNamed("Standard Property Editor");
    ASSERT_NE(editor, 0u);
    // The editor opens with the keys in its field.
    // (xdotool types every word after "type".)
    CommandResult typed = X("xdotool windowfocus --sync " + std::to_string(editor) +
                            " key ctrl+a type Gain && DISPLAY=" + gServer->Name() +
                            " xdotool key Return");
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_NE(builder->ErrorLine("'Kedt'"), "") << builder->Errors();
    EXPECT_EQ(WindowNamed(kPanelTitle + " \\*"), window);
    // File, the menu bar's first title, opens below it; Save is its third item, 20 high each.
    CommandResult title = X("xdotool mousemove " + Point(shown.left + 12, shown.top + 10) +
                            " click 1");
    ASSERT_EQ(title.status, 0) << title.err;
    ASSERT_NE(WindowNamed("File"), 0u);
    CommandResult saved =
        X("xdotool mousemove " + Point(shown.left + 20, shown.top + 70) + " click 1");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(builder->ErrorLine("'Ksav'"), "") << builder->Errors();
    EXPECT_EQ(WindowNamed(kPanelTitle), window);
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
    const std::string text = ReadFile(design);
    EXPECT_TRUE(holds(text, "\"Label\": \"Gain\"")) << text;
    EXPECT_TRUE(holds(text, "\"frame\": [50, 60, 200, 90]")) << text;
}

// A component resized by its corner shows its new size while the button is still held, and the
// guide of the edge it is about to snap to.
TEST_P(BuilderDisplayTest, AResizeShowsWhileTheButtonIsHeldWithItsGuide) {
    std::unique_ptr<Program> builder =
        StartBuilder(WriteDesign(BassAndTreble("[0, 0, 400, 200]", kBassSelected)));
    const unsigned long window = WindowNamed("panel\\.json .+ TMixerView");
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    // Bass's corner, 3 in from (160, 40), taken 38 right, 2 short of Treble's left edge at
    // 200; the menu bar is 20 high.
    const std::string title = "panel.json — TMixerView";
    CommandResult pressed =
        X("xdotool mousemove " + Point(shown.left + 157, shown.top + 57) + " mousedown 1");
    ASSERT_EQ(pressed.status, 0) << pressed.err;
    ASSERT_NE(builder->ErrorLine("handler \"" + title + "\" '_MDN'"), "") << builder->Errors();
    CommandResult held = X("xdotool mousemove " + Point(shown.left + 180, shown.top + 57) +
                           " mousemove " + Point(shown.left + 195, shown.top + 57));
    ASSERT_EQ(held.status, 0) << held.err;
    // Where the slider has grown to: no longer the empty container, whole grid steps below.
    EXPECT_TRUE(ShowsOtherThanAt(window, BRect(165, 30, 190, 60), BPoint(0, 100)));
    // The guide down x = 200, below both sliders.
    EXPECT_TRUE(ShowsGuideIn(window, BRect(199, 130, 201, 190)));
    // Let go of, the guide goes; undone, so the design closes without a question.
    CommandResult released = X("xdotool mouseup 1");
    ASSERT_EQ(released.status, 0) << released.err;
    EXPECT_TRUE(ShowsAsAt(window, BRect(199, 130, 201, 190), BPoint(5, 0)));
    CommandResult undone =
        X("xdotool windowfocus --sync " + std::to_string(window) + " key ctrl+z");
    ASSERT_EQ(undone.status, 0) << undone.err;
    ASSERT_NE(builder->ErrorLine("'Kund'"), "") << builder->Errors();
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
}

// Deleted, a component leaves the container as it is where nothing was: its white and grid.
TEST_P(BuilderDisplayTest, ADeletedComponentLeavesNoGhost) {
    std::unique_ptr<Program> builder = StartBuilder(WriteDesign(kPanel));
    const unsigned long window = WindowNamed(kPanelTitle);
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    const BRect volume(10, 30, 160, 60);  // below the menu bar
    // An empty part of the container, whole grid steps below.
    const BPoint empty(0, 100);
    ASSERT_FALSE(ShowsAsAt(window, volume, empty)) << "no slider shown";
    CommandResult deleted = X("xdotool mousemove " + Point(shown.left + 14, shown.top + 45) +
                              " click 1 windowfocus --sync " + std::to_string(window) +
                              " key Delete key ctrl+s");
    ASSERT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_TRUE(ShowsAsAt(window, volume, empty));
    EXPECT_NE(builder->ErrorLine("'Ksav'"), "") << builder->Errors();
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
}

// The design window and "Properties" reopen where they were closed, start after start, and the
// property editor where it was closed while the builder runs.
TEST_P(BuilderDisplayTest, WindowsStayPutOverThreeStartsAndTheEditorOverTwoOpenings) {
    const std::string design = WriteDesign(kPanel);
    std::vector<BRect> frames;
    for (int start = 0; start < 3; start++) {
        std::unique_ptr<Program> builder = StartBuilder(design);
        const unsigned long window = WindowNamed(kPanelTitle);
        ASSERT_NE(window, 0u) << builder->Errors();
        frames.push_back(Geometry(window));
        const BRect properties = Geometry(WindowNamed("Properties"));
        frames.push_back(properties);
        if (start == 0) {
            for (int opening = 0; opening < 2; opening++) {
                CommandResult opened = X("xdotool mousemove " + RowPoint(properties, 2) + " click 1");
                ASSERT_EQ(opened.status, 0) << opened.err;
                const unsigned long editor = WindowNamed("Standard Property Editor");
                ASSERT_NE(editor, 0u);
                frames.push_back(Geometry(editor));
                ASSERT_TRUE(gServer->Close(editor));
                ASSERT_TRUE(Gone(editor));
            }
            EXPECT_EQ(frames[2], frames[3]) << "the editor moved";
        }
        ASSERT_TRUE(gServer->Close(window));
        EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
    }
    EXPECT_EQ(frames[0], frames[4]);
    EXPECT_EQ(frames[0], frames[6]);
    EXPECT_EQ(frames[1], frames[5]);
    EXPECT_EQ(frames[1], frames[7]);
}

// A refusal's alert stays in front of the design window it belongs to, even when the design
// window is clicked: here the design window stands under the whole of it.
TEST_P(BuilderDisplayTest, ARefusalStaysInFrontOfTheDesignWindow) {
    std::unique_ptr<Program> builder = StartBuilder(WriteDesign(R"({
  "container": { "class": "TStageView", "frame": [0, 0, 500, 400] },
  "components": [ { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] } ],
  "selected": "Volume"
}
)"));
    const unsigned long window = WindowNamed("panel\\.json .+ TStageView");
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    const BRect properties = Geometry(WindowNamed("Properties"));
    // The Name row, the first; a name that is no identifier.
    CommandResult opened = X("xdotool mousemove " + RowPoint(properties, 0) + " click 1");
    ASSERT_EQ(opened.status, 0) << opened.err;
    const unsigned long editor = WindowNamed("Standard Property Editor");
    ASSERT_NE(editor, 0u);
    CommandResult typed = X("xdotool windowfocus --sync " + std::to_string(editor) +
                            " key ctrl+a type 2fast && DISPLAY=" + gServer->Name() +
                            " xdotool key Return");
    ASSERT_EQ(typed.status, 0) << typed.err;
    const unsigned long alert = WindowNamed("Korvalint");
    ASSERT_NE(alert, 0u);
    const BRect refusal = Geometry(alert);
    ASSERT_TRUE(shown.Contains(refusal)) << "the design window does not stand under the alert";
    CommandResult clicked =
        X("xdotool mousemove " + Point(shown.left + 450, shown.bottom - 20) + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_TRUE(ShowsTextIn(alert, BRect(0, 0, 300, 40)));
    CommandResult ok =
        X("xdotool mousemove " + Point(refusal.right - 40, refusal.bottom - 20) + " click 1");
    ASSERT_EQ(ok.status, 0) << ok.err;
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
}

// Chosen in the components window, Gain's properties come up: a name typed in place that is no
// identifier shows its rule in red under the field, with no alert; a label typed in place is
// saved with Ctrl+S.
TEST_P(BuilderDisplayTest, SelectsFromTheComponentsWindowAndEditsInPlace) {
    const std::string design = WriteDesign(R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Gain", "frame": [10, 60, 160, 90] }
  ],
  "selected": "Volume"
}
)");
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed(kPanelTitle);
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect components = Geometry(WindowNamed("Components"));
    const unsigned long propertiesWindow = WindowNamed("Properties");
    const BRect properties = Geometry(propertiesWindow);
    // Gain, the list's second item; items are 16 high.
    CommandResult chosen =
        X("xdotool mousemove " + Point(components.left + 30, components.top + 24) + " click 1");
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_NE(builder->ErrorLine("'Kscm'"), "") << builder->Errors();
    // The Name row's field, the first row's, from 96 in.
    const std::string focus = "xdotool windowfocus --sync " + std::to_string(propertiesWindow);
    CommandResult named = X("xdotool mousemove " +
                            Point(properties.left + 150, properties.top + 14) + " click 1 && " +
                            "DISPLAY=" + gServer->Name() + " " + focus +
                            " key ctrl+a type 2fast && DISPLAY=" + gServer->Name() +
                            " xdotool key Return");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(builder->ErrorLine("'Kref'"), "") << builder->Errors();
    EXPECT_TRUE(ShowsRedIn(propertiesWindow, BRect(96, 26, 300, 47)));
    // The Label row, the third, one line lower for the Name row's refusal.
    CommandResult labelled = X("xdotool mousemove " +
                               Point(properties.left + 150, properties.top + 80) + " click 1 && " +
                               "DISPLAY=" + gServer->Name() + " " + focus +
                               " key ctrl+a type Treble && DISPLAY=" + gServer->Name() +
                               " xdotool key Return key ctrl+s");
    ASSERT_EQ(labelled.status, 0) << labelled.err;
    EXPECT_NE(builder->ErrorLine("'Ksav'"), "") << builder->Errors();
    EXPECT_EQ(WindowNamed(kPanelTitle), window);
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
    const std::string text = ReadFile(design);
    EXPECT_TRUE(holds(text, "\"Label\": \"Treble\"")) << text;
    EXPECT_FALSE(holds(text, "2fast")) << text;
}

// Two of three sliders taken with a rubber band, aligned from the Arrange menu, the third added
// with Shift+click, the three dragged together, the drag undone: each saved as it stands.
TEST_P(BuilderDisplayTest, ARubberBandAlignShiftClickGroupDragAndUndo) {
    const std::string design = WriteDesign(R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 600, 250] },
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] },
    { "kind": "TSliderComponent", "name": "Treble", "frame": [200, 60, 350, 90] },
    { "kind": "TSliderComponent", "name": "Master", "frame": [400, 110, 550, 140] }
  ]
}
)");
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed("panel\\.json .+ TMixerView");
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    // The container stands below the 20-unit menu bar.
    auto at = [&shown](float x, float y) { return Point(shown.left + x, shown.top + 20 + y); };
    // From the empty corner over Bass and a corner of Treble.
    CommandResult band = X("xdotool mousemove " + at(5, 5) + " mousedown 1 mousemove " +
                           at(100, 40) + " mousemove " + at(210, 70) + " mouseup 1");
    ASSERT_EQ(band.status, 0) << band.err;
    const int arrange = MenuTitleLeft(window, 2);
    ASSERT_GT(arrange, 0) << "no third menu title";
    CommandResult title =
        X("xdotool mousemove " + Point(shown.left + arrange + 4, shown.top + 10) + " click 1");
    ASSERT_EQ(title.status, 0) << title.err;
    ASSERT_NE(WindowNamed("Arrange"), 0u);
    // Align Left, the menu's first item.
    CommandResult aligned =
        X("xdotool mousemove " + Point(shown.left + arrange + 12, shown.top + 28) + " click 1");
    ASSERT_EQ(aligned.status, 0) << aligned.err;
    EXPECT_NE(builder->ErrorLine("'Kaln'"), "") << builder->Errors();
    // Master added with Shift; then Bass held and the three taken 40 right
    // and 50 down in one go.
    const std::string focus = "xdotool windowfocus --sync " + std::to_string(window);
    CommandResult dragged =
        X(focus + " mousemove " + at(404, 120) + " keydown shift click 1 keyup shift mousemove " +
            at(14, 20) + " mousedown 1 mousemove " + at(34, 45) + " mousemove " + at(54, 70) +
            " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_NE(builder->ErrorLine("0x00000202 Component"), "") << builder->Errors();
    ASSERT_NO_FATAL_FAILURE(SaveAndWaitForIt(*builder, window));
    std::string text = ReadFile(design);
    EXPECT_TRUE(holds(text, "\"frame\": [50, 60, 200, 90]")) << text;
    EXPECT_TRUE(holds(text, "\"frame\": [50, 110, 200, 140]")) << text;
    EXPECT_TRUE(holds(text, "\"frame\": [440, 160, 590, 190]")) << text;
    CommandResult undone = X(focus + " key ctrl+z");
    ASSERT_EQ(undone.status, 0) << undone.err;
    ASSERT_NO_FATAL_FAILURE(SaveAndWaitForIt(*builder, window));
    text = ReadFile(design);
    EXPECT_TRUE(holds(text, "\"frame\": [10, 10, 160, 40]")) << text;
    EXPECT_TRUE(holds(text, "\"frame\": [10, 60, 160, 90]")) << "aligned, the drag undone\n"
                                                             << text;
    EXPECT_TRUE(holds(text, "\"frame\": [400, 110, 550, 140]")) << text;
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
}

// Shift held at a click reaches the design window whichever window has the keys (here another
// program's): Bass selected, Treble Shift+clicked, and both dragged 40 right and 50 down.
TEST_P(BuilderDisplayTest, ShiftHeldAtAClickAddsToTheSelectionWhereverTheKeysGo) {
    const std::string design = WriteDesign(BassAndTreble("[0, 0, 400, 200]", kBassSelected));
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed("panel\\.json .+ TMixerView");
    ASSERT_NE(window, 0u) << builder->Errors();
    Program other({"/bin/sh", "-c", "exec xmessage -geometry +600+500 keys"},
        {"DISPLAY=" + gServer->Name()}, fFolder.path().string());
    const unsigned long keys = WindowNamed("xmessage");
    ASSERT_NE(keys, 0u) << other.Errors();
    const BRect shown = Geometry(window);
    auto at = [&shown](float x, float y) { return Point(shown.left + x, shown.top + 20 + y); };
    const std::string title = "panel.json — TMixerView";
    const std::string keysAway = " windowfocus --sync " + std::to_string(keys);
    CommandResult clicked = X(
        "xdotool" + keysAway + " mousemove " + at(204, 70) + " keydown shift click 1 keyup shift");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    // A Shift+click drags nothing: its release reaches the window.
    ASSERT_NE(builder->ErrorLine("handler \"" + title + "\" '_MUP'"), "") << builder->Errors();
    HeldDrag(*builder, title, at(14, 20), at(34, 45), at(54, 70));
    ExpectBassAndTrebleMovedTogether(*builder, window, design);
}

// A rubber band begun with the real pointer in the darker area left of and above the container
// takes Bass and Treble, and a drag of Bass then takes both 40 right and 50 down.
TEST_P(BuilderDisplayTest, ARubberBandBegunAroundTheContainerSelects) {
    const std::string design = WriteDesign(BassAndTreble("[40, 30, 440, 230]"));
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed("panel\\.json .+ TMixerView");
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    // In the container's coordinates: it stands 40 right and 30 below the 20-unit menu bar.
    auto at = [&shown](
                  float x, float y) { return Point(shown.left + 40 + x, shown.top + 20 + 30 + y); };
    const std::string title = "panel.json — TMixerView";
    CommandResult band = X("xdotool mousemove " + at(-20, -20) + " mousedown 1 mousemove " +
                           at(100, 40) + " mousemove " + at(210, 70) + " mouseup 1");
    ASSERT_EQ(band.status, 0) << band.err;
    ASSERT_NE(builder->ErrorLine("handler \"" + title + "\" '_MUP'"), "") << builder->Errors();
    HeldDrag(*builder, title, at(14, 20), at(34, 45), at(54, 70));
    ExpectBassAndTrebleMovedTogether(*builder, window, design);
}

// A component dragged in from the palette takes the keys at once: Delete removes it.
TEST_P(BuilderDisplayTest, KeysAfterADropReachTheNewComponent) {
    const std::string design = WriteDesign(kPanel);
    std::unique_ptr<Program> builder = StartBuilder(design);
    const unsigned long window = WindowNamed(kPanelTitle);
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    const BRect palette = Geometry(WindowNamed("Add-ons"));
    ASSERT_NO_FATAL_FAILURE(DragFromPalette(*builder, Point(palette.left + 30, palette.top + 15),
        {Point(shown.left + 60, shown.top + 120), Point(shown.left + 100, shown.top + 140)}));
    EXPECT_NE(builder->ErrorLine("'Kplc'"), "") << builder->Errors();
    CommandResult keys = X("xdotool key Delete key ctrl+s");
    ASSERT_EQ(keys.status, 0) << keys.err;
    EXPECT_NE(builder->ErrorLine("'Ksav'"), "") << builder->Errors();
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
    const std::string text = ReadFile(design);
    EXPECT_FALSE(holds(text, "ASliderComponent")) << text;
}

// A radio button dragged from the palette onto a box goes inside it; the box dragged with the
// real pointer carries it along, and Ctrl+Z puts the box back with the button in it.
TEST_P(BuilderDisplayTest, ARadioButtonDroppedInABoxMovesWithItAndUndoPutsThemBack) {
    // The palette holds the box, then the radio button, as their files sort.
    const fs::path addOns = fFolder / "add-ons";
    fs::create_directories(addOns);
    for (const char* addOn : {BOX_ADDON_PATH, RADIO_BUTTON_ADDON_PATH})
        fs::copy_file(addOn, addOns / fs::path(addOn).filename());
    const std::string design = WriteDesign(R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "program": "Panel",
  "components": [ { "kind": "TBoxComponent", "name": "Group", "frame": [10, 10, 210, 130] } ]
}
)");
    std::unique_ptr<Program> builder = std::make_unique<Program>(
        std::vector<std::string>{KORVALINT_COMMAND, "design", design, "--add-ons", addOns.string()},
        DisplayEnvironment(), fFolder.path().string());
    const unsigned long window = WindowNamed(kPanelTitle);
    ASSERT_NE(window, 0u) << builder->Errors();
    const BRect shown = Geometry(window);
    const BRect palette = Geometry(WindowNamed("Add-ons"));
    // The second entry, 30 below the first; dropped at (40, 60) in the design, below the menu
    // bar's 20.
    ASSERT_NO_FATAL_FAILURE(DragFromPalette(*builder, Point(palette.left + 30, palette.top + 48),
        {Point(shown.left + 30, shown.top + 70), Point(shown.left + 40, shown.top + 80)}));
    ASSERT_NE(builder->ErrorLine("'Kplc' kind"), "") << builder->Errors();
    ASSERT_NO_FATAL_FAILURE(SaveAndWaitForIt(*builder, window));
    const std::string inBox = ReadFile(design);
    const size_t radio = inBox.find("\"name\": \"ARadioButton\"");
    ASSERT_GT(radio, inBox.find("\"children\": [")) << inBox;
    BRect frame;  // in the box's coordinates
    ASSERT_EQ(
        sscanf(inBox.substr(inBox.find("\"frame\": [", radio)).c_str(),
            "\"frame\": [%f, %f, %f, %f]", &frame.left, &frame.top, &frame.right, &frame.bottom),
        4)
        << inBox;
    // Where the button shows in the window, a little inside its frame: the box's left-top at
    // (10, 30).
    const BRect before = frame.OffsetByCopy(10, 30).InsetByCopy(3, 2);
    const BRect after = before.OffsetByCopy(30, 30);
    ASSERT_TRUE(ShowsTextIn(window, before));
    // Pressed on the box, clear of the button: 30 right and 30 down.
    CommandResult dragged =
        X("xdotool mousemove " + Point(shown.left + 14, shown.top + 140) +
            " mousedown 1 mousemove " + Point(shown.left + 29, shown.top + 155) + " mousemove " +
            Point(shown.left + 44, shown.top + 170) + " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_NE(builder->ErrorLine("0x00000202 Component"), "") << builder->Errors();
    EXPECT_TRUE(ShowsTextIn(window, after));
    CommandResult undone = X("xdotool key ctrl+z key ctrl+s");
    ASSERT_EQ(undone.status, 0) << undone.err;
    ASSERT_NE(builder->ErrorLine("'Ksav'"), "") << builder->Errors();
    EXPECT_TRUE(ShowsTextIn(window, before));
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder->Wait(), 0) << builder->Errors();
    EXPECT_EQ(ReadFile(design), inBox);
}

// The builder end to end with the real pointer and keys: three sliders placed from the
// palette, two of them taken in a rubber band and aligned left, one copied and pasted, the
// pasted one's label typed in place, saved, another design opened from File > Open and this one
// again, and run: its program's window shows on the display.
TEST_P(BuilderDisplayTest, PlacesSelectsAlignsCopiesPastesEditsSavesReopensAndRuns) {
    const std::string design = (fFolder / "studio.json").string();
    // The palette holds the slider alone.
    const fs::path addOns = fFolder / "add-ons";
    fs::create_directories(addOns);
    fs::copy_file(
        fs::path(BOX_ADDON_PATH).parent_path() / "SliderAddOn.so", addOns / "SliderAddOn.so");
    std::vector<std::string> environment = DisplayEnvironment();
    // The run's make finds the installed kit.
    environment.push_back(std::string("PKG_CONFIG_PATH=") + KORVALINT_PKGCONFIG_DIR);
    environment.push_back(std::string("LDFLAGS=") + KORVALINT_EXE_LINKER_FLAGS);
    Program builder({KORVALINT_COMMAND, "design", design, "--add-ons", addOns.string()},
        environment, fFolder.path().string());
    const unsigned long window = WindowNamed("studio\\.json .+ TDesignView");
    ASSERT_NE(window, 0u) << builder.Errors();
    const BRect shown = Geometry(window);
    const BRect palette = Geometry(WindowNamed("Add-ons"));
    const unsigned long propertiesWindow = WindowNamed("Properties");
    const BRect properties = Geometry(propertiesWindow);
    // A point of the design view, below the menu bar, on the screen.
    const auto at = [&](float x, float y) { return Point(shown.left + x, shown.top + 20 + y); };
    const auto Do = [&](const std::string& command) {
        CommandResult result = X(command);
        EXPECT_EQ(result.status, 0) << command << ": " << result.err;
    };

    // The slider dropped three times.
    for (BPoint drop : {BPoint(10, 10), BPoint(60, 60), BPoint(30, 110)}) {
        ASSERT_NO_FATAL_FAILURE(DragFromPalette(builder, Point(palette.left + 30, palette.top + 15),
            {at(drop.x + 20, drop.y + 5), at(drop.x, drop.y)}));
        ASSERT_NE(builder.ErrorLine("'Kplc'"), "") << builder.Errors();
    }
    // A rubber band around the first two, then Arrange (the third title) > Align Left.
    Do("xdotool mousemove " + at(4, 4) + " mousedown 1 mousemove " + at(100, 50) + " mousemove " +
        at(220, 100) + " mouseup 1");
    Do("xdotool mousemove " + Point(shown.left + 80, shown.top + 10) + " click 1");
    ASSERT_NE(WindowNamed("Arrange"), 0u);
    Do("xdotool mousemove " + Point(shown.left + 100, shown.top + 30) + " click 1");
    ASSERT_NE(builder.ErrorLine("'Kaln'"), "") << builder.Errors();
    // The first copied and pasted beside it, as ASliderComponent4, which is then selected.
    Do("xdotool mousemove " + at(14, 20) + " click 1 key ctrl+c key ctrl+v");
    ASSERT_NE(builder.ErrorLine("'PSTE'"), "") << builder.Errors();
    // Its Label, the third row, typed in its field, then Ctrl+S.
    Do("xdotool mousemove " + Point(properties.left + 130, properties.top + 4 + 22 * 2 + 8) +
        " click 1 windowfocus --sync " + std::to_string(propertiesWindow) +
        " key ctrl+a type Copy");
    Do("xdotool key Return");
    ASSERT_NE(builder.ErrorLine("'Kedt'"), "") << builder.Errors();
    ASSERT_NO_FATAL_FAILURE(SaveAndWaitForIt(builder, window));
    const std::string saved = ReadFile(design);
    EXPECT_TRUE(holds(saved, "\"name\": \"ASliderComponent2\",\n      \"frame\": [10, 60, "))
        << saved;
    EXPECT_TRUE(holds(saved, "\"name\": \"ASliderComponent4\",\n      \"frame\": [20, 20, "))
        << saved;
    EXPECT_TRUE(holds(saved, "\"Label\": \"Copy\"")) << saved;

    // Another design opened from File > Open (the menu's second item), its name typed into
    // the panel's list, then this one again from Ctrl+O, and run.
    WriteFile(fFolder / "other.json", R"({
  "container": { "class": "TOtherView", "frame": [0, 0, 300, 200] },
  "components": []
}
)");
    // In the open panel, once it has the keys, a name's first letters and Return.
    const auto openTyped = [&](const std::string& letters) {
        const unsigned long panel = WindowNamed("Open");
        ASSERT_NE(panel, 0u) << builder.Errors();
        ASSERT_TRUE(HasKeys(panel));
        Do("xdotool type " + letters);
        Do("xdotool key Return");
    };
    Do("xdotool mousemove " + Point(shown.left + 12, shown.top + 10) + " click 1");
    ASSERT_NE(WindowNamed("File"), 0u);
    Do("xdotool mousemove " + Point(shown.left + 20, shown.top + 50) + " click 1");
    ASSERT_NO_FATAL_FAILURE(openTyped("oth"));
    EXPECT_EQ(WindowNamed("other\\.json .+ TOtherView"), window) << builder.Errors();
    Do("xdotool windowfocus --sync " + std::to_string(window) + " key ctrl+o");
    ASSERT_NO_FATAL_FAILURE(openTyped("stu"));
    EXPECT_EQ(WindowNamed("studio\\.json .+ TDesignView"), window) << builder.Errors();
    Do("xdotool windowfocus --sync " + std::to_string(window) + " key ctrl+r");
    ASSERT_NE(builder.ErrorLine("'Krst'", 60), "") << builder.Errors();
    const unsigned long program = WindowNamed("DesignView");
    ASSERT_NE(program, 0u) << builder.Errors();
    ASSERT_TRUE(gServer->Close(program));
    ASSERT_NE(builder.ErrorLine("'Kren'"), "") << builder.Errors();
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder.Wait(), 0) << builder.Errors();
    EXPECT_EQ(ReadFile(design), saved) << "opened and run, the design is as it was saved";
}

INSTANTIATE_TEST_SUITE_P(Desktops, BuilderDisplayTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "UnderOpenbox" : "Bare");
    });

// The controls program's window: check boxes (one partly on), radio buttons in a box, a slider
// with hash marks and limit labels, a text control, a string view, Ask (an alert) and the
// default OK, driven with the real pointer and keys; the X server's pictures set beside the
// kit's.
TEST_F(DisplayTest, TheControlsLookAsHeadlessAndAnswerThePointerAndKeys) {
    Program program({KORVALINT_CONTROLS_PROGRAM}, DisplayEnvironment(), fFolder.path().string());
    std::map<std::string, BRect> frames;
    for (const char* name : {"loud", "low", "high", "mixed", "volume", "name", "ask"}) {
        frames[name] = ScreenFrame(program.OutputLine(std::string(name) + " "));
        ASSERT_TRUE(frames[name].IsValid()) << name << program.Output() << program.Errors();
    }
    const unsigned long id = WindowNamed("Controls");
    ASSERT_NE(id, 0u);
    Picture kit((fFolder / "controls.png").string());
    ASSERT_TRUE(kit.IsValid());
    EXPECT_EQ(DifferingPixels(id, kit), 0);
    // The window cannot zoom: the window manager is offered no maximize (function 0x10,
    // decoration 0x40) beside resizing, moving, minimizing and closing.
    CommandResult hints = X("xprop -id " + std::to_string(id) + " _MOTIF_WM_HINTS");
    EXPECT_TRUE(holds(hints.out, "= 0x3, 0x2e, 0x3e, 0x0, 0x0")) << hints.out << hints.err;

    // The marks 7 units into each control, on its middle row.
    auto mark = [&](const char* name) {
        return Point(frames[name].left + 7, (frames[name].top + frames[name].bottom) / 2);
    };
    CommandResult clicked = X("xdotool mousemove " + mark("loud") + " click 1 mousemove " +
                              mark("high") + " click 1 mousemove " + mark("low") +
                              " click 1 mousemove " + mark("mixed") + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_TRUE(Said(program, "loud 1")) << program.Output();
    // The partly-on check box is turned on.
    EXPECT_TRUE(Said(program, "mixed 1")) << program.Output();
    EXPECT_TRUE(Said(program, "high 1")) << program.Output();
    EXPECT_TRUE(Said(program, "low 1")) << program.Output();
    // Low took the dot from High, whose circle is empty again.
    const BRect window(100, 80, 499, 379);
    const rgb_color empty = ui_color(B_CONTROL_BACKGROUND_COLOR);
    EXPECT_TRUE(ShowsColourAt(id, frames["high"].left + 7 - window.left,
        (frames["high"].top + frames["high"].bottom) / 2 - window.top, empty));
    EXPECT_FALSE(ShowsColourAt(id, frames["low"].left + 7 - window.left,
        (frames["low"].top + frames["low"].bottom) / 2 - window.top, empty));
    // Tab gives the check box the focus, Space turns it off again.
    CommandResult keys = X("xdotool windowfocus --sync " + std::to_string(id) + " key Tab space");
    ASSERT_EQ(keys.status, 0) << keys.err;
    EXPECT_TRUE(Said(program, "loud 0")) << program.Output();

    // The thumb from 0 (8 units into the bar, on its middle row under the label) 92 units
    // right: 53 of the bar's 174, with a move sent at each change on the way.
    const BRect volume = frames["volume"];
    const float x = volume.left + 8;
    const float y = volume.top + 21;
    CommandResult dragged = X("xdotool mousemove " + Point(x, y) + " mousedown 1 mousemove " +
                              Point(x + 40, y) + " mousemove " + Point(x + 92, y) + " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_TRUE(Said(program, "volume moving 53")) << program.Output();
    EXPECT_TRUE(Said(program, "volume 53")) << program.Output();

    // A name longer than its box, and Enter: the text control's message, then the default
    // button's; the box shows the text's end.
    const BRect name = frames["name"];
    CommandResult typed = X("xdotool mousemove " + Point(name.right - 20, name.top + 9) +
                            " click 1 type 'a name far longer than its box'");
    ASSERT_EQ(typed.status, 0) << typed.err;
    CommandResult entered = X("xdotool key Return");
    ASSERT_EQ(entered.status, 0) << entered.err;
    EXPECT_TRUE(Said(program, "name 0")) << program.Output();
    EXPECT_TRUE(Said(program, "ok 0")) << program.Output();
    EXPECT_TRUE(ShowsTextIn(id, BRect(name.right - 30 - window.left, name.top + 3 - window.top,
                                    name.right - 4 - window.left, name.bottom - 3 - window.top)));

    // Ask: a warning whose text wraps, drawn on the display as headless; Escape, its Cancel
    // button's shortcut, answers it through the window's invoker, which retitles the window.
    const BRect ask = frames["ask"];
    CommandResult asked =
        X("xdotool mousemove " + Point((ask.left + ask.right) / 2, (ask.top + ask.bottom) / 2) +
            " click 1");
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_TRUE(Said(program, "alert shown")) << program.Output();
    EXPECT_TRUE(Said(program, "activated 0")) << program.Output();
    const unsigned long alert = WindowNamed("Question");
    ASSERT_NE(alert, 0u);
    Picture alertPicture((fFolder / "alert.png").string());
    ASSERT_TRUE(alertPicture.IsValid());
    EXPECT_GT(alertPicture.Height(), 76);
    EXPECT_EQ(DifferingPixels(alert, alertPicture), 0);
    CommandResult escaped =
        X("xdotool windowfocus --sync " + std::to_string(alert) + " key Escape");
    ASSERT_EQ(escaped.status, 0) << escaped.err;
    EXPECT_TRUE(Said(program, "which 0")) << program.Output();
    EXPECT_NE(WindowNamed("Answered"), 0u);

    // Resized past its size limits (500 by 400), the window takes its largest size.
    CommandResult resized = X("xdotool windowsize " + std::to_string(id) + " 1000 1000");
    ASSERT_EQ(resized.status, 0) << resized.err;
    bool limited = false;
    for (int read = 0; read < 50 && !limited; read++)
        limited = holds(X("xdotool getwindowgeometry " + std::to_string(id)).out, "501x401");
    EXPECT_TRUE(limited);

    // Destroyed by the X server, the window is closed as by its close box: the program ends.
    CommandResult closed = X("xdotool windowclose " + std::to_string(id));
    ASSERT_EQ(closed.status, 0) << closed.err;
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// Under a window manager, its maximize (a double click on the title bar) zooms the window
// through the kit, and minimizing it and bringing it back reach the window's Minimize.
TEST_F(DisplayTest, TheWindowManagersMaximizeZoomsAndItsMinimizeReachesTheWindow) {
    const std::unique_ptr<Program> manager = StartWindowManager();
    ASSERT_FALSE(HasFailure());
    Program program({KORVALINT_WINDOW_STATE_PROGRAM}, DisplayEnvironment(), fFolder.path().string());
    const unsigned long id = WindowNamed("States");
    ASSERT_NE(id, 0u) << program.Errors();
    const BRect shown = gServer->Geometry(id);
    ASSERT_EQ(shown.Width(), 299);
    // The title bar stands above the window's content.
    CommandResult maximized = X("xdotool mousemove " +
                                Point((shown.left + shown.right) / 2, shown.top - 8) +
                                " click --repeat 2 --delay 80 1");
    ASSERT_EQ(maximized.status, 0) << maximized.err;
    ASSERT_NE(program.OutputLine("zoom"), "") << program.Output() << program.Errors();
    bool zoomed = false;
    for (int read = 0; read < 50 && !zoomed; read++)
        zoomed = gServer->Geometry(id).Width() > shown.Width();
    EXPECT_TRUE(zoomed);

    CommandResult minimized = X("xdotool windowminimize --sync " + std::to_string(id));
    ASSERT_EQ(minimized.status, 0) << minimized.err;
    EXPECT_TRUE(Said(program, "minimized 1")) << program.Output();
    CommandResult restored = X("xdotool windowactivate --sync " + std::to_string(id));
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_TRUE(Said(program, "minimized 0")) << program.Output();

    CommandResult closed = X("xdotool windowclose " + std::to_string(id));
    ASSERT_EQ(closed.status, 0) << closed.err;
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// The guide's check box on the display: dragged from the builder's palette with the real pointer
// it takes its preferred size where it is dropped, and a Space typed while it is selected leaves
// it alone; in the generated program a click on it reaches its case.
TEST_F(DisplayTest, ACheckBoxFromThePaletteTakesItsSizeIgnoresKeysAndItsClickReachesItsCase) {
    const std::string design = (fFolder / "form.json").string();
    WriteFile(design, R"({
  "container": { "class": "TFormView", "frame": [0, 0, 300, 100] },
  "program": "Form",
  "components": []
}
)");
    Program builder({KORVALINT_COMMAND, "design", design, "--add-ons", CHECKBOX_ADDON_DIR},
        DisplayEnvironment(), fFolder.path().string());
    const unsigned long window = WindowNamed("form\\.json .+ TFormView");
    ASSERT_NE(window, 0u) << builder.Errors();
    ASSERT_NE(WindowNamed("Add-ons"), 0u);
    // The palette's first entry stands at (26, 46) on the screen, the design window at (200, 40).
    ASSERT_NO_FATAL_FAILURE(DragFromPalette(builder, "60 58", {"120 64", "240 70"}));
    EXPECT_NE(builder.ErrorLine("'Kplc' kind"), "") << builder.Errors();
    // Saved twice: once the second save is handled, the status line shows what the first
    // said, as it will after the save below.
    CommandResult saved = X("xdotool windowfocus --sync " + std::to_string(window) +
                            " key ctrl+s key ctrl+s");
    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_NE(builder.ErrorLine("'Ksav'"), "") << builder.Errors();
    ASSERT_NE(builder.ErrorLine("'Ksav'"), "") << builder.Errors();
    const std::unique_ptr<Picture> placed = Capture(window);
    // Typed at the selected box, then a save that the design window handles after it.
    CommandResult typed = X("xdotool key space key ctrl+s");
    ASSERT_EQ(typed.status, 0) << typed.err;
    ASSERT_NE(builder.ErrorLine("'_KYD'"), "") << builder.Errors();
    ASSERT_NE(builder.ErrorLine("'Ksav'"), "") << builder.Errors();
    EXPECT_EQ(DifferingPixels(window, *placed), 0);
    ASSERT_TRUE(gServer->Close(window));
    EXPECT_EQ(builder.Wait(), 0) << builder.Errors();
    // A box's preferred size: 16 high, its label's width and 20 more wide.
    const std::string text = ReadFile(design);
    float left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(sscanf(text.substr(text.find("\"frame\": [", text.find("ACheckBox"))).c_str(),
                  "\"frame\": [%f, %f, %f, %f]", &left, &top, &right, &bottom),
        4)
        << text;
    EXPECT_EQ(bottom - top, 16) << text;
    EXPECT_GT(right - left, 40) << text;

    CommandResult generated =
        run(std::string("'") + KORVALINT_COMMAND + "' generate '" + KORVALINT_SOURCE_DIR +
                "/docs/examples/checkbox-addon/form.json' --out form "
                "--add-ons '" CHECKBOX_ADDON_DIR "'",
            fFolder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    std::string source = ReadFile(fFolder / "form" / "TFormView.cpp");
    const std::string handler = "// What Agree does goes here.";
    ASSERT_NE(source.find(handler), std::string::npos) << source;
    source.replace(source.find(handler), handler.size(),
        "printf(\"Agree handled, value %d\\n\", (int)Agree->Value()); fflush(stdout);");
    WriteFile(fFolder / "form" / "TFormView.cpp", "#include <cstdio>\n" + source);
    CommandResult built = run(std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR +
                                  "' make -C form LDFLAGS='" + KORVALINT_EXE_LINKER_FLAGS + "'",
        fFolder.path());
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    Program program(
        {(fFolder / "form" / "Form").string()}, DisplayEnvironment(), (fFolder / "form").string());
    const BRect agree = PrintedFrame(program.OutputLine("BCheckBox \"Agree\""));
    ASSERT_TRUE(agree.IsValid()) << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Form");
    ASSERT_NE(id, 0u);
    CommandResult moved = X("xdotool windowmove " + std::to_string(id) + " 200 150");
    ASSERT_EQ(moved.status, 0) << moved.err;
    ASSERT_NE(program.ErrorLine("'_WMV'"), "") << program.Errors();
    CommandResult clicked =
        X("xdotool mousemove " + Point(200 + agree.left + 6, 150 + agree.top + 8) + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(program.OutputLine("Agree handled"), "Agree handled, value 1") << program.Output();
    ASSERT_TRUE(gServer->Close(id));
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// The kit's menus, list and text view on the display: the window as the kit draws it, a menu
// opened by a click and by a press held to its item, its shortcut, a list's click, Shift-click
// and wheel, typing and copy and paste in a text view, and Quit from the menu.
TEST_F(DisplayTest, MenusListsAndTextViewsWorkWithTheRealPointerAndKeys) {
    Program program({KORVALINT_KIT_PROGRAM}, DisplayEnvironment(), fFolder.path().string());
    const BRect file = ScreenFrame(program.OutputLine("File "));
    const BRect item3 = ScreenFrame(program.OutputLine("item3 "));
    const BRect item5 = ScreenFrame(program.OutputLine("item5 "));
    const BRect list = ScreenFrame(program.OutputLine("list "));
    const BRect text = ScreenFrame(program.OutputLine("text "));
    const BRect menu = ScreenFrame(program.OutputLine("menu "));
    ASSERT_TRUE(menu.IsValid()) << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Kit");
    ASSERT_NE(id, 0u);
    Picture kit((fFolder / "kit.png").string());
    ASSERT_TRUE(kit.IsValid());
    EXPECT_EQ(DifferingPixels(id, kit), 0);

    auto middle = [](BRect frame) {
        return Point((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    };
    // A click opens File below its title, in a window of its own; the pointer over New
    // highlights it and a second click chooses it.
    const float newY = file.bottom + 1 + 1 + 9;
    CommandResult opened = X("xdotool mousemove " + middle(file) + " click 1");
    ASSERT_EQ(opened.status, 0) << opened.err;
    const unsigned long popUp = WindowNamed("File");
    ASSERT_NE(popUp, 0u);
    EXPECT_EQ(Capture(popUp)->Width(), menu.IntegerWidth() + 1);
    CommandResult hovered = X("xdotool mousemove " + Point(file.left + 30, newY));
    ASSERT_EQ(hovered.status, 0) << hovered.err;
    EXPECT_TRUE(
        ShowsColourAt(popUp, menu.right - 4, 3, ui_color(B_MENU_SELECTED_BACKGROUND_COLOR)));
    CommandResult chosen = X("xdotool click 1");
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(program.OutputLine("menu new"), "menu new index 0") << program.Output();
    // Held from the title down to New and let go there.
    CommandResult dragged = X("xdotool mousemove " + middle(file) + " mousedown 1 mousemove " +
                              Point(file.left + 20, newY - 4) + " mousemove " +
                              Point(file.left + 30, newY) + " mouseup 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_EQ(program.OutputLine("menu new"), "menu new index 0") << program.Output();
    CommandResult shortcut = X("xdotool windowfocus --sync " + std::to_string(id) + " key ctrl+n");
    ASSERT_EQ(shortcut.status, 0) << shortcut.err;
    EXPECT_EQ(program.OutputLine("menu new"), "menu new index 0") << program.Output();
    // From the keyboard: a click opens File, Down highlights New and Enter chooses it.
    CommandResult clickedOpen = X("xdotool mousemove " + middle(file) + " click 1");
    ASSERT_EQ(clickedOpen.status, 0) << clickedOpen.err;
    ASSERT_NE(WindowNamed("File"), 0u);
    CommandResult keyed = X("xdotool key Down Return");
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    EXPECT_EQ(program.OutputLine("menu new"), "menu new index 0") << program.Output();

    // The list: a click, a Shift-click, then the wheel three steps of an item down.
    CommandResult clicked = X("xdotool mousemove " + middle(item3) + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(program.OutputLine("list"), "list 3") << program.Output();
    CommandResult extended =
        X("xdotool mousemove " + middle(item5) + " keydown shift click 1 keyup shift");
    ASSERT_EQ(extended.status, 0) << extended.err;
    EXPECT_EQ(program.OutputLine("list"), "list 3 4 5") << program.Output();
    CommandResult wheel = X("xdotool mousemove " + middle(list) + " click 5");
    ASSERT_EQ(wheel.status, 0) << wheel.err;
    EXPECT_EQ(program.OutputLine("top"), "top 48") << program.Output();

    // The text view: typed, then all of it copied and pasted after itself.
    CommandResult typed = X("xdotool mousemove " + middle(text) + " click 1 type 'hi there'");
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(program.OutputLine("text hi there"), "text hi there") << program.Output();
    CommandResult pasted = X("xdotool key ctrl+a ctrl+c End ctrl+v");
    ASSERT_EQ(pasted.status, 0) << pasted.err;
    EXPECT_EQ(program.OutputLine("text hi therehi"), "text hi therehi there") << program.Output();
    // And the paste undone.
    CommandResult undone = X("xdotool key ctrl+z");
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(program.OutputLine("text hi there"), "text hi there") << program.Output();

    // Quit, from the menu.
    CommandResult reopened = X("xdotool mousemove " + middle(file) + " click 1");
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    ASSERT_NE(WindowNamed("File"), 0u);
    CommandResult quit =
        X("xdotool mousemove " + Point(file.left + 30, newY + 18 + 8) + " click 1");
    ASSERT_EQ(quit.status, 0) << quit.err;
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// A design's resizable window on the display: resized with the real window, the container
// follows it and each component its own resizing mode.
TEST_F(DisplayTest, AResizableWindowsComponentsFollowTheirModesWhenTheWindowIsResized) {
    ASSERT_NO_FATAL_FAILURE(BuildDesign(R"({
  "container": { "class": "TStretchView", "frame": [0, 0, 300, 200] },
  "program": "Stretch",
  "window": { "title": "Stretch", "flags": [] },
  "components": [
    { "kind": "TStringViewComponent", "name": "Wide", "frame": [10, 10, 290, 30],
      "properties": { "Text": "Right", "Alignment": "B_ALIGN_RIGHT",
        "ResizingMode": "B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP" } },
    { "kind": "TButtonComponent", "name": "Corner", "frame": [200, 160, 290, 190],
      "properties": { "Label": "Corner", "ResizingMode": "B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM" } }
  ]
}
)",
        "stretch"));
    Program program({(fFolder / "stretch" / "Stretch").string()}, DisplayEnvironment(),
        (fFolder / "stretch").string());
    ASSERT_TRUE(PrintedFrame(program.OutputLine("BButton \"Corner\"")).IsValid())
        << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Stretch");
    ASSERT_NE(id, 0u);
    // Without flags the window manager is offered every function (resize 0x2, move, minimize,
    // maximize 0x10, close) and its decorations.
    CommandResult hints = X("xprop -id " + std::to_string(id) + " _MOTIF_WM_HINTS");
    EXPECT_TRUE(holds(hints.out, "= 0x3, 0x3e, 0x7e, 0x0, 0x0")) << hints.out << hints.err;
    CommandResult resized = X("xdotool windowsize --sync " + std::to_string(id) + " 401 301");
    ASSERT_EQ(resized.status, 0) << resized.err;
    // 100 more each way: the button keeps its distance from the corner, the right-aligned text
    // from the right edge; neither place was inside the window before.
    EXPECT_TRUE(ShowsTextIn(id, BRect(310, 265, 380, 285)));
    EXPECT_TRUE(ShowsTextIn(id, BRect(340, 12, 390, 28)));
    ASSERT_TRUE(gServer->Close(id));
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

TEST_F(DisplayTest, FilePanelsOpenByDoubleClickAndSaveByATypedName) {
    const fs::path files = fFolder / "files";
    fs::create_directories(files / "sub");
    WriteFile((files / "a.txt").string(), "a");
    WriteFile((files / "b.txt").string(), "b");
    const std::string folder = fs::canonical(files).string();
    Program program({KORVALINT_FILE_PANEL_PROGRAM}, DisplayEnvironment(), files.string());
    const BRect entry2 = ScreenFrame(program.OutputLine("entry2 "));
    ASSERT_TRUE(entry2.IsValid()) << program.Output() << program.Errors();
    const unsigned long id = WindowNamed("Open");
    ASSERT_NE(id, 0u);
    Picture panel((files / "panel.png").string());
    ASSERT_TRUE(panel.IsValid());
    EXPECT_EQ(DifferingPixels(id, panel), 0);

    // A double click on b.txt (below sub and a.txt) opens it, and the open panel hides.
    const std::string onEntry = Point(entry2.left + 40, (entry2.top + entry2.bottom) / 2);
    CommandResult opened = X("xdotool mousemove " + onEntry + " click --repeat 2 --delay 80 1");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(program.OutputLine("refs"), "refs " + folder + "/b.txt") << program.Output();
    EXPECT_EQ(program.OutputLine("cancel"), "cancel") << program.Output();

    // The save panel: a name typed into its field, then Save.
    const BRect save = ScreenFrame(program.OutputLine("button "));
    const BRect name = ScreenFrame(program.OutputLine("field "));
    ASSERT_TRUE(save.IsValid()) << program.Output() << program.Errors();
    ASSERT_NE(WindowNamed("Save"), 0u);
    CommandResult typed = X("xdotool mousemove " +
                            Point(name.right - 20, (name.top + name.bottom) / 2) +
                            " click 1 type 'new.txt'");
    ASSERT_EQ(typed.status, 0) << typed.err;
    CommandResult saved = X("xdotool mousemove " +
                            Point((save.left + save.right) / 2, (save.top + save.bottom) / 2) +
                            " click 1");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(program.OutputLine("save"), "save " + folder + " new.txt") << program.Output();
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// The settings panel example on the display, every control driven by the real pointer or keys,
// each reaching its own case: its handler, written in for the test, prints the case's message
// with its "index" and what the radio buttons, the check box and the text control hold (the
// slider's case holds a comment of its own).
TEST_F(DisplayTest, EachControlOfTheSettingsPanelReachesItsOwnCase) {
    std::string design = ReadFile(fs::path(KORVALINT_SOURCE_DIR) / "docs/examples/settings.json");
    ASSERT_NO_FATAL_FAILURE(BuildDesign(design, "settings"));
    const fs::path sourcePath = fFolder / "settings" / "TSettingsView.cpp";
    const std::string report =
        "{ int32 index = -1; message->FindInt32(\"index\", &index); "
        "printf(\"$1 index %d radios %d%d%d mute %d text %s\\n\", (int)index, (int)Low->Value(), "
        "(int)Medium->Value(), (int)High->Value(), (int)Mute->Value(), Speaker->Text()); "
        "fflush(stdout); }";
    const std::string source = std::regex_replace(ReadFile(sourcePath),
        std::regex("case (MSG_[A-Z_]+) ?:\n(\t\t// What [A-Za-z]+ does goes here\\.|"
                   "//Insert the Handler for the button here! )"),
        "case $1:\n\t\t" + report);
    WriteFile(sourcePath, "#include <cstdio>\n" + source);
    CommandResult built = run(std::string("PKG_CONFIG_PATH='") + KORVALINT_PKGCONFIG_DIR +
                                  "' make -C settings LDFLAGS='" + KORVALINT_EXE_LINKER_FLAGS + "'",
        fFolder.path());
    ASSERT_EQ(built.status, 0) << built.out << built.err;

    Program program({(fFolder / "settings" / "Settings").string()}, DisplayEnvironment(),
        (fFolder / "settings").string());
    // The view tree, in the order it is printed; each frame in its parent's coordinates.
    std::map<std::string, BRect> frames;
    for (const char* name : {"Bar", "Quality", "Medium", "High", "Mute", "Volume", "Speaker",
             "Output", "_mc_mb_", "DevicesScroll", "Devices", "Apply"}) {
        frames[name] = PrintedFrame(program.OutputLine(std::string(" \"") + name + "\" BRect"));
        ASSERT_TRUE(frames[name].IsValid()) << name << program.Output() << program.Errors();
    }
    const unsigned long id = WindowNamed("Sound Settings");
    ASSERT_NE(id, 0u);
    CommandResult moved = X("xdotool windowmove " + std::to_string(id) + " 200 150");
    ASSERT_EQ(moved.status, 0) << moved.err;
    ASSERT_NE(program.ErrorLine("'_WMV'"), "") << program.Errors();
    // A point `x` right of and `y` below the left-top of a view of the container (or of one
    // inside `holder`), on the screen.
    auto at = [&](const char* name, float x, float y, const char* holder = nullptr) {
        const BRect frame = frames[name];
        const BPoint origin = holder != nullptr ? frames[holder].LeftTop() : BPoint(0, 0);
        return Point(200 + origin.x + frame.left + x, 150 + origin.y + frame.top + y);
    };
    auto said = [&](const char* constant) { return program.OutputLine(constant); };

    // The radio buttons in their box: one at a time.
    CommandResult clicked = X("xdotool mousemove " + at("Medium", 7, 8, "Quality") + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(said("MSG_MEDIUM"), "MSG_MEDIUM index -1 radios 010 mute 0 text Speakers");
    clicked = X("xdotool mousemove " + at("High", 7, 8, "Quality") + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(said("MSG_HIGH"), "MSG_HIGH index -1 radios 001 mute 0 text Speakers");
    clicked = X("xdotool mousemove " + at("Mute", 6, 8) + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(said("MSG_MUTE"), "MSG_MUTE index -1 radios 001 mute 1 text Speakers");
    // The slider's thumb dragged from 0 (8 units into its bar, under the label), then a click
    // on the button.
    CommandResult dragged = X("xdotool mousemove " + at("Volume", 8, 21) +
                              " mousedown 1 mousemove " + at("Volume", 40, 21) + " mousemove " +
                              at("Volume", 80, 21) + " mouseup 1 mousemove " +
                              at("Apply", 20, 12) + " click 1");
    ASSERT_EQ(dragged.status, 0) << dragged.err;
    EXPECT_NE(said("MSG_VOLUME index -1"), "") << program.Output();
    EXPECT_NE(said("MSG_APPLY index -1"), "") << program.Output();
    // Typed at the end of the text control's text, then Enter.
    CommandResult typed =
        X("xdotool mousemove " + at("Speaker", 180, 10) + " click 1 key End type ' 2'");
    ASSERT_EQ(typed.status, 0) << typed.err;
    typed = X("xdotool key Return");
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(said("MSG_SPEAKER"), "MSG_SPEAKER index -1 radios 001 mute 1 text Speakers 2");
    // The list's third item (items are 16 high) carries its index.
    clicked = X("xdotool mousemove " + at("Devices", 30, 40, "DevicesScroll") + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(said("MSG_DEVICE"), "MSG_DEVICE index 2 radios 001 mute 1 text Speakers 2");
    // The menu field's button held down to its third item and let go there: its menu opens
    // below the button, an item 18 high after a row of padding.
    const BRect button = frames["_mc_mb_"];
    const float third = button.bottom + 1 + 1 + 9 + 2 * 18;
    CommandResult chosen = X("xdotool mousemove " + at("Output", button.left + 20, 10) +
                             " mousedown 1 mousemove " + at("Output", button.left + 25, 30) +
                             " mousemove " + at("Output", button.left + 30, third) + " mouseup 1");
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(said("MSG_OUTPUT"), "MSG_OUTPUT index 2 radios 001 mute 1 text Speakers 2");
    // From the menu bar: Profile opened by a click, Reset (its second item) chosen by another;
    // then Reset and Save by their shortcuts.
    clicked = X("xdotool mousemove " + at("Bar", 12, 10) + " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    ASSERT_NE(WindowNamed("Profile"), 0u);
    clicked = X("xdotool mousemove " + at("Bar", 30, frames["Bar"].bottom + 1 + 1 + 9 + 18) +
                " click 1");
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_EQ(said("MSG_RESET"), "MSG_RESET index 1 radios 001 mute 1 text Speakers 2");
    CommandResult keys = X("xdotool windowfocus --sync " + std::to_string(id) +
                           " key shift+ctrl+r key ctrl+s");
    ASSERT_EQ(keys.status, 0) << keys.err;
    EXPECT_EQ(said("MSG_RESET"), "MSG_RESET index 1 radios 001 mute 1 text Speakers 2");
    EXPECT_EQ(said("MSG_SAVE"), "MSG_SAVE index 0 radios 001 mute 1 text Speakers 2");
    ASSERT_TRUE(gServer->Close(id));
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

}  // namespace
