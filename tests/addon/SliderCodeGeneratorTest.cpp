// What the slider writes into its container class: the exact lines, at the exact places.
#include "TempDir.h"

#include <SliderCodeGenerator.h>
#include <SliderComponent.h>

#include <FileRW.h>
#include <PropertyList.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the slider's code generator on a small header and source in a temporary directory and
// compares the results as whole texts, so a stray byte fails as surely as a missing line. The
// fixture writes the skeletons, opens them as TFileRW for one operation, closes them and reads
// them back. Expected texts are built from the same skeletons with After and Before, which put a
// piece beside the line holding a marker. Generate stands for a whole run; single insertions are
// also called directly, among them InsertionMessageReceived, which Generate leaves out.
const std::string kHeader = "#ifndef _VOLUME_VIEW_H\n"
                            "#define _VOLUME_VIEW_H\n"
                            "\n"
                            "#include <View.h>\n"
                            "\n"
                            "class VolumeView : public BView {\n"
                            "public:\n"
                            "\tVolumeView(BRect frame);\n"
                            "\tvoid AttachedToWindow() override;\n"
                            "\tvoid MessageReceived(BMessage* message) override;\n"
                            "};\n"
                            "\n"
                            "#endif\n";

// The first "{" is the constructor's, which is why construction code lands there. The comment word
// "defaut" is a marker of its own: "default:" does not contain it, so dropping or respelling that
// comment would take away the place for the new case.
const std::string kSource = "#include \"VolumeView.h\"\n"
                            "\n"
                            "VolumeView::VolumeView(BRect frame)\n"
                            "\t: BView(frame, \"VolumeView\", B_FOLLOW_ALL, B_WILL_DRAW)\n"
                            "{\n"
                            "}\n"
                            "\n"
                            "void VolumeView::AttachedToWindow()\n"
                            "{\n"
                            "\tBView::AttachedToWindow();\n"
                            "}\n"
                            "\n"
                            "void VolumeView::MessageReceived(BMessage* message)\n"
                            "{\n"
                            "\tswitch (message->what) {\n"
                            "\t\tdefault: // defaut\n"
                            "\t\t\tBView::MessageReceived(message);\n"
                            "\t}\n"
                            "}\n";

const std::string kConstruction =
    "\tBRect ARectVolume(10.000000,10.000000,160.000000,40.000000);\n"
    "\tVolume = new BSlider(ARectVolume,\"Volume\",\"Volume\",NULL,0,100,B_BLOCK_THUMB,"
    "B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
    "\tAddChild(Volume);\n";

// Differs from kConstruction only in the fourth argument, where the Message text replaces NULL.
const std::string kConstructionWithMessage =
    "\tBRect ARectVolume(10.000000,10.000000,160.000000,40.000000);\n"
    "\tVolume = new BSlider(ARectVolume,\"Volume\",\"Volume\",new BMessage(MSG_VOLUME),0,100,"
    "B_BLOCK_THUMB,B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
    "\tAddChild(Volume);\n";

const std::string kCase = "\t case MSG_VOLUME :\n"
                          "//Insert the Handler for the button here! \n"
                          "\t\tbreak;\n";

// Inserts text right after the first line of `file` that holds `marker`.
std::string After(const std::string& file, const std::string& marker, const std::string& text) {
    // A missing marker makes both searches return npos, and npos + 1 wraps to 0, so the text would
    // land at the very top of the file. In kHeader, "public:" with its colon passes over "public
    // BView" and finds the access label.
    const size_t lineEnd = file.find('\n', file.find(marker));
    return file.substr(0, lineEnd + 1) + text + file.substr(lineEnd + 1);
}

// Inserts text right before the first line of `file` that holds `marker`.
std::string Before(const std::string& file, const std::string& marker, const std::string& text) {
    // rfind gives the last newline ahead of the marker, and + 1 steps to the start of the marker's
    // line. On the first line it returns npos, which wraps to 0, the start of the file.
    const size_t lineStart = file.rfind('\n', file.find(marker)) + 1;
    return file.substr(0, lineStart) + text + file.substr(lineStart);
}

// Each case removes an anchor from the skeleton and says what still gets written.
struct MissingAnchor {
    const char* what;
    std::string header;
    std::string source;
    // The value the insertion must return. It can be false although something was written: without
    // "{" the header still gets its include and member.
    bool placed;
    std::string expectedHeader;
    std::string expectedSource;
};

// A container class's header and source on disk, and a slider "Volume" at 10, 10.
class SliderCodeTest : public testing::Test {
protected:
    void SetUp() override {
        fSlider = std::make_unique<TSliderComponent>(
            "Volume", "TSliderComponent", BRect(10, 10, 160, 40), nullptr);
        // A new slider's Label property starts as "TSliderComponent", not as its name, so the
        // label in the expected lines is set here.
        fSlider->fPropertyList->SetPropertyValue("Label", "Volume");
    }

    void WriteFiles(const std::string& header, const std::string& source) {
        WriteFile(fDir / "VolumeView.h", header);
        WriteFile(fDir / "VolumeView.cpp", source);
    }

    std::string Header() const { return ReadFile(fDir / "VolumeView.h"); }
    std::string Source() const { return ReadFile(fDir / "VolumeView.cpp"); }

    // Runs one operation on freshly opened files, closing them before the results are read.
    template <typename Operation> void WithFiles(Operation operation) {
        // Both objects live only until this function returns, which closes the files before Header
        // or Source reads them. An operation must not keep the pointers it is handed.
        TFileRW header((fDir / "VolumeView.h").c_str());
        TFileRW source((fDir / "VolumeView.cpp").c_str());
        operation(&header, &source);
    }

    void Generate() {
        WithFiles([this](TFileRW* header, TFileRW* source) {
            char text[] = "/boot/home/project/";
            static_cast<TComponent*>(fSlider.get())->Generate(text, header, source);
        });
    }

    TCodeGenerator* Generator() const { return fSlider->fCodeGenerator; }

    // Runs one insertion on the case's files and checks its result and both files.
    void ExpectOutcome(
        const MissingAnchor& c, bool (TSliderCodeGenerator::*insertion)(TFileRW*, TFileRW*)) {
        SCOPED_TRACE(c.what);
        WriteFiles(c.header, c.source);
        // The cast is unchecked: it relies on the slider having made a TSliderCodeGenerator for
        // itself.
        auto* generator = static_cast<TSliderCodeGenerator*>(Generator());
        // Starts as the opposite of what is expected, so an insertion that never ran cannot pass.
        bool placed = !c.placed;
        WithFiles([&](TFileRW* header, TFileRW* source) {
            placed = (generator->*insertion)(header, source);
        });
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(Header(), c.expectedHeader);
        EXPECT_EQ(Source(), c.expectedSource);
    }

    void SetMessage(const char* message) {
        fSlider->fPropertyList->SetPropertyValue("Message", message);
    }

    TempDir fDir;
    std::unique_ptr<TSliderComponent> fSlider;
};

// The trace lines of generation itself, in order, without those of the marker search.
std::vector<std::string> GenerationLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("TSliderCodeGenerator") != std::string::npos ||
            line.find("TComponent::Generate") != std::string::npos)
            lines.push_back(line + "\n");
    }
    return lines;
}

// With no Message set, the run writes the include, the member and the construction. The trace
// shows that InsertionAttachedToWindow is reached too, yet it adds no target line, because an
// empty Message gives it nothing to do.
TEST_F(SliderCodeTest, GenerateWritesIncludeMemberAndConstructionAtTheirAnchors) {
    WriteFiles(kHeader, kSource);
    testing::internal::CaptureStdout();
    Generate();
    fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();

    std::string header = After(kHeader, "#define", "#include <Slider.h>\n");
    header = After(header, "public:", "\t\tBSlider *Volume;\n");
    EXPECT_EQ(Header(), header);
    EXPECT_EQ(Source(), After(kSource, "{", kConstruction));
    EXPECT_EQ(GenerationLines(output),
        (std::vector<std::string>{
            "Inside TComponent::Generate \n",
            "TComponent::Generate Call To GenerateAll\n",
            "TSliderCodeGenerator::GenerateAll ClassName : Volume \n",
            "Inside TSliderCodeGenerator::InsertionContructor \n",
            "Inside TSliderCodeGenerator::InsertionAttachedToWindow \n",
            "TSliderCodeGenerator::GenerateAll After InsertionAttachedToWindow \n",
            "TComponent::Generate End Of Call To GenerateAll\n",
        }));
}

// Generate writes the construction and the SetTarget line; the constant and the case come from the
// separate InsertionMessageReceived call. Together they make three insertions in each file.
TEST_F(SliderCodeTest, MessageAddsConstantCaseAndTarget) {
    WriteFiles(kHeader, kSource);
    SetMessage("MSG_VOLUME");
    Generate();
    bool placed = false;
    WithFiles([&](TFileRW* header, TFileRW* source) {
        placed = Generator()->InsertionMessageReceived(header, source);
    });

    EXPECT_TRUE(placed);
    std::string header = After(kHeader, "#define", "#include <Slider.h>\n");
    header = After(header, "public:", "\t\tBSlider *Volume;\n");
    // Both anchor on the guard's line, so the constant stands above the include.
    header = After(header, "#define", "#define MSG_VOLUME 'LUME'\n");
    EXPECT_EQ(Header(), header);
    std::string source = After(kSource, "{", kConstructionWithMessage);
    // The target line goes ahead of the inherited call. The marker matches only in the body, since
    // the definition's own line reads "VolumeView::AttachedToWindow".
    source = Before(source, "BView::AttachedToWindow", "\tVolume->SetTarget(this);\n");
    source = Before(source, "defaut", kCase);
    EXPECT_EQ(Source(), source);
}

// MSG_VOLUME ends in LUME, and STOP is used up exactly. A name of two or three characters leaves
// the quotes empty instead of being padded.
TEST_F(SliderCodeTest, ConstantCodeIsTheLastFourCharacters) {
    const struct {
        const char* message;
        const char* constant;
    } cases[] = {
        {"MSG_VOLUME", "#define MSG_VOLUME 'LUME'\n"},
        {"STOP", "#define STOP 'STOP'\n"},
        {"AB", "#define AB ''\n"},
        {"ABC", "#define ABC ''\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        WriteFiles(kHeader, kSource);
        SetMessage(c.message);
        WithFiles([&](TFileRW* header, TFileRW* source) {
            Generator()->InsertionMessageReceived(header, source);
        });
        EXPECT_EQ(Header(), After(kHeader, "#define", c.constant));
    }
}

// A new slider's Message is empty. Both insertions return false although every anchor is there, so
// the property decides and not the file. The flags start as true so that a call that never
// happened would fail.
TEST_F(SliderCodeTest, EmptyMessageWritesNoConstantCaseOrTarget) {
    WriteFiles(kHeader, kSource);
    bool caseWritten = true;
    bool targetWritten = true;
    WithFiles([&](TFileRW* header, TFileRW* source) {
        caseWritten = Generator()->InsertionMessageReceived(header, source);
        auto* generator = static_cast<TSliderCodeGenerator*>(Generator());
        targetWritten = generator->InsertionAttachedToWindow(header, source);
    });

    EXPECT_FALSE(caseWritten);
    EXPECT_FALSE(targetWritten);
    EXPECT_EQ(Header(), kHeader);
    EXPECT_EQ(Source(), kSource);
}

// Every anchor is present and a Message is set, so only the null pointer can stop the work.
// InsertionContructor normally writes to the header first, and with a null source it must not even
// do that.
TEST_F(SliderCodeTest, NullFilesWriteNothing) {
    WriteFiles(kHeader, kSource);
    SetMessage("MSG_VOLUME");
    auto* generator = static_cast<TSliderCodeGenerator*>(Generator());
    WithFiles([&](TFileRW* header, TFileRW* source) {
        EXPECT_FALSE(generator->InsertionContructor(header, nullptr));
        EXPECT_FALSE(generator->InsertionContructor(nullptr, source));
        // A null header stops the case as well, unlike a header without an include guard, where
        // the case is still written.
        EXPECT_FALSE(generator->InsertionMessageReceived(nullptr, source));
        EXPECT_FALSE(generator->InsertionAttachedToWindow(header, nullptr));
    });
    EXPECT_EQ(Header(), kHeader);
    EXPECT_EQ(Source(), kSource);
}

// A name or label is written as a C string literal; the component's name as it stands.
TEST_F(SliderCodeTest, NameAndLabelAreEscapedAsStringLiterals) {
    WriteFiles(kHeader, kSource);
    // Setting the Name property leaves fName alone, so the variable stays Volume and only the
    // quoted argument changes.
    fSlider->fPropertyList->SetPropertyValue("Name", "Vol\"ume");
    // In the expected text \001 and the digit 7 meet as \0017, which a compiler still reads as
    // character 1 followed by 7, since an octal escape takes at most three digits. 0x7f is 127, or
    // 64 + 56 + 7, and so becomes \177.
    fSlider->fPropertyList->SetPropertyValue("Label", "Say \"hi\" \\ \n\t\r\001"
                                                      "7 \x7f");
    Generate();

    const std::string creation =
        "\tVolume = new BSlider(ARectVolume,\"Vol\\\"ume\","
        "\"Say \\\"hi\\\" \\\\ \\n\\t\\r\\0017 \\177\",NULL,0,100,B_BLOCK_THUMB,"
        "B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n";
    EXPECT_EQ(Source(), After(kSource, "{",
                            "\tBRect ARectVolume(10.000000,10.000000,160.000000,40.000000);\n" +
                                creation + "\tAddChild(Volume);\n"));
}

// Labels holding the marker words: the case stays in the switch, the target line in
// AttachedToWindow after the creation, and the label's text is the same for the compiler.
TEST_F(SliderCodeTest, MarkerWordsInALabelMoveNoInsertion) {
    WriteFiles(kHeader, kSource);
    SetMessage("MSG_VOLUME");
    // These words are what the insertions search for, and the label lands ahead of the functions
    // they look for. The generator turns the first character of each into its octal escape: s is
    // 115, or 64 + 48 + 3, so "switch" becomes \163witch and no search can match it.
    fSlider->fPropertyList->SetPropertyValue("Label",
        "::AttachedToWindow { BView ::MessageReceived switch defaut #ifndef #define "
        "class public:");
    Generate();
    WithFiles([this](TFileRW* header, TFileRW* source) {
        Generator()->InsertionMessageReceived(header, source);
    });

    const std::string creation =
        "\tVolume = new BSlider(ARectVolume,\"Volume\",\"\\072:AttachedToWindow \\173 "
        "\\102View \\072:MessageReceived \\163witch \\144efaut \\043ifndef \\043define "
        "\\143lass \\160ublic:\",new BMessage(MSG_VOLUME),0,100,B_BLOCK_THUMB,"
        "B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n";
    // Read now, because the second round below overwrites the file.
    const std::string source = Source();
    EXPECT_NE(source.find(creation), std::string::npos);
    // Each insertion where the unmarked label puts it.
    SetUp();
    WriteFiles(kHeader, kSource);
    SetMessage("MSG_VOLUME");
    Generate();
    WithFiles([this](TFileRW* header, TFileRW* source) {
        Generator()->InsertionMessageReceived(header, source);
    });
    std::string plain = Source();
    // The name argument has the same text but is not followed by "new BMessage", so this finds the
    // label. Then + 1 steps over the quote, and 6 is the length of Volume.
    const size_t label = plain.find("\"Volume\",new BMessage");
    ASSERT_NE(label, std::string::npos);
    plain.replace(label + 1, 6,
        "\\072:AttachedToWindow \\173 \\102View \\072:MessageReceived \\163witch "
        "\\144efaut \\043ifndef \\043define \\143lass \\160ublic:");
    EXPECT_EQ(source, plain);
}

// Only name and label are quoted and escaped. The quotes in Minimum stay bare and the leading
// space of Left survives, which shows that these texts are copied and not parsed as numbers.
TEST_F(SliderCodeTest, OtherValuesAreWrittenUnchanged) {
    WriteFiles(kHeader, kSource);
    fSlider->fPropertyList->SetPropertyValue("Label", "");
    fSlider->fPropertyList->SetPropertyValue("Minimum", "kLow \"x\"");
    fSlider->fPropertyList->SetPropertyValue("Left", " 10.5");
    Generate();

    EXPECT_EQ(Source(),
        After(kSource, "{",
            "\tBRect ARectVolume( 10.5,10.000000,160.000000,40.000000);\n"
            "\tVolume = new BSlider(ARectVolume,\"Volume\",\"\",NULL,kLow \"x\",100,B_BLOCK_THUMB,"
            "B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
            "\tAddChild(Volume);\n"));
}

// Each piece goes directly below its anchor, so a later run pushes the earlier output down, and
// the include is written once per run.
TEST_F(SliderCodeTest, GeneratingTwicePutsTheNewerBlockFirst) {
    WriteFiles(kHeader, kSource);
    Generate();
    // Only fName changes, not the Name property, so the variable and its rectangle become Treble
    // while the quoted name stays "Volume".
    fSlider->fName = "Treble";
    Generate();

    std::string header = After(kHeader, "#define", "#include <Slider.h>\n#include <Slider.h>\n");
    header = After(header, "public:", "\t\tBSlider *Treble;\n\t\tBSlider *Volume;\n");
    EXPECT_EQ(Header(), header);
    const std::string treble =
        "\tBRect ARectTreble(10.000000,10.000000,160.000000,40.000000);\n"
        "\tTreble = new BSlider(ARectTreble,\"Volume\",\"Volume\",NULL,0,100,B_BLOCK_THUMB,"
        "B_FOLLOW_LEFT | B_FOLLOW_TOP,B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS);\n"
        "\tAddChild(Treble);\n";
    EXPECT_EQ(Source(), After(kSource, "{", treble + kConstruction));
}

std::string Without(std::string file, const std::string& marker, const std::string& by) {
    // Searches from the top again after each replacement until the marker is gone. The replacement
    // must not contain the marker, or the loop would never end.
    for (size_t at = file.find(marker); at != std::string::npos; at = file.find(marker))
        file.replace(at, marker.size(), by);
    return file;
}

const std::string kInclude = "#include <Slider.h>\n";
const std::string kMember = "\t\tBSlider *Volume;\n";

// The rows follow the order of work. The first two leave both files alone, the third has the
// include in the header, the fourth the include and the member: what is already written is not
// taken back. In the first row "#define" is still there, so it counts only after an "#ifndef".
std::vector<MissingAnchor> ConstructorCases() {
    const std::string withInclude = After(kHeader, "#define", kInclude);
    const std::string noPublic = Without(kHeader, "public:", "private:");
    const std::string noBrace = Without(kSource, "{", "<");
    return {
        {"no #ifndef", Without(kHeader, "#ifndef", "#if !defined"), kSource, false,
            Without(kHeader, "#ifndef", "#if !defined"), kSource},
        {"no #define after #ifndef", Without(kHeader, "#define", "// def"), kSource, false,
            Without(kHeader, "#define", "// def"), kSource},
        {"no public:", noPublic, kSource, false, After(noPublic, "#define", kInclude), kSource},
        {"no {", kHeader, noBrace, false, After(withInclude, "public:", kMember), noBrace},
    };
}

TEST_F(SliderCodeTest, ConstructorStopsAtTheFirstMissingAnchor) {
    for (const MissingAnchor& c : ConstructorCases())
        ExpectOutcome(c, &TSliderCodeGenerator::InsertionContructor);
}

// The constant and the case are independent. Without a guard the constant is dropped and the case
// still goes in; without the handler the constant is written but the result is false. The return
// value therefore speaks for the case alone.
TEST_F(SliderCodeTest, MessageCodeSkipsOnlyWhatLacksItsAnchor) {
    const std::string constant = "#define MSG_VOLUME 'LUME'\n";
    const std::string noGuard = Without(kHeader, "#ifndef", "#if !defined");
    const std::string noHandler = Without(kSource, "::MessageReceived", "::Receive");
    const std::vector<MissingAnchor> cases = {
        {"no include guard", noGuard, kSource, true, noGuard, Before(kSource, "defaut", kCase)},
        {"no ::MessageReceived", kHeader, noHandler, false, After(kHeader, "#define", constant),
            noHandler},
    };
    SetMessage("MSG_VOLUME");
    for (const MissingAnchor& c : cases)
        ExpectOutcome(c, &TSliderCodeGenerator::InsertionMessageReceived);
}

TEST_F(SliderCodeTest, TargetLineNeedsAttachedToWindowAndABViewLineAfterIt) {
    const std::string noBViewThere = Without(kSource, "\tBView::AttachedToWindow();\n", "");
    const std::string noFunction = Without(kSource, "::AttachedToWindow", "::Attached");
    // The constructor's "BView(frame" remains, but it stands above AttachedToWindow, where the
    // search starts, and so is not found.
    const std::string noBView = Without(noBViewThere, "BView::", "Base::");
    const std::vector<MissingAnchor> cases = {
        {"no ::AttachedToWindow", kHeader, noFunction, false, kHeader, noFunction},
        // The search for "BView" runs on past the function, into the next one.
        {"BView only in a later function", kHeader, noBViewThere, true, kHeader,
            Before(noBViewThere, "BView::MessageReceived", "\tVolume->SetTarget(this);\n")},
        {"no BView line at all", kHeader, noBView, false, kHeader, noBView},
    };
    // Without a Message each case would return false whatever its anchors.
    SetMessage("MSG_VOLUME");
    for (const MissingAnchor& c : cases)
        ExpectOutcome(c, &TSliderCodeGenerator::InsertionAttachedToWindow);
}

}  // namespace
