// A large container generated slider by slider, as the host does it, gives the very bytes,
// positions and trace lines recorded from the byte-at-a-time reader it replaced, whether each
// insertion writes the file or, inside a TSyncScope, holds the moved bytes back until the
// scope's commit. When the generated code changes on purpose, the failure prints the values to
// record here.
#include "ContainerSkeleton.h"
#include "TempDir.h"

#include <SliderComponent.h>

#include <CodeGenerator.h>
#include <FileRW.h>
#include <PropertyList.h>
#include <SyncScope.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The recorded digests and sizes hold for this count only.
const int kSliders = 300;

const char* const kSource = R"(#include "ContainerView.h"

ContainerView::ContainerView(BRect frame)
	: BView(frame, "ContainerView", B_FOLLOW_ALL, B_WILL_DRAW)
{
}

void ContainerView::AttachedToWindow()
{
	BView::AttachedToWindow();
}

void ContainerView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		default: // defaut
			BView::MessageReceived(message);
	}
}
)";

const char* const kMakeFile = "SRCS= \\\n\tApp.cpp \\\n# end of sources\n";

// FNV-1a: a fixed, portable digest of everything compared.
uint64_t Digest(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    // The bytes are taken as unsigned: a signed char above 0x7f would be sign-extended and change
    // the upper bits of the hash.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        // The product wraps modulo 2^64, which is well defined for an unsigned type.
        hash *= 1099511628211ull;
    }
    return hash;
}

// Sends standard output to a file while it lives; the trace lines land there.
class CapturedOutput {
public:
    explicit CapturedOutput(const std::string& path) : fPath(path) {
        // Text still buffered from before belongs to the old output, so it is flushed before the
        // descriptor is switched.
        fflush(stdout);
        fSaved = dup(STDOUT_FILENO);
        int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        // Descriptor 1 keeps the file open after this close.
        close(file);
    }
    // A copy would restore and close the same saved descriptor a second time.
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    ~CapturedOutput() { Restore(); }

    // Ends the capture for good: output is restored first, which flushes the last lines into the
    // file before it is read.
    std::string Text() {
        Restore();
        return ReadFile(fPath);
    }

private:
    void Restore() {
        if (fSaved < 0)
            return;
        // Flushing has to precede dup2, or lines still in the buffer would go to the restored
        // output and be lacking in the file.
        fflush(stdout);
        dup2(fSaved, STDOUT_FILENO);
        close(fSaved);
        // The value -1 marks the output as restored, so the destructor does nothing after Text.
        fSaved = -1;
    }

    std::string fPath;
    int fSaved = -1;
};

// Both handles' positions, the reader's counter and the size it last saw.
std::string PositionsOf(TFileRW* file) {
    return std::to_string(file->GetPositionWriter()) + " " +
           std::to_string(file->GetPositionReader()) + " " + std::to_string(file->fPosition) + " " +
           std::to_string(file->fSize) + "\n";
}

// The member order is that of the braces in the test and of the printed values, so a printed line
// can be pasted in as it is.
struct Recorded {
    uint64_t header, source, makeFile, trace, positions;
    size_t headerSize, sourceSize;
};

// The parameter tells whether a TSyncScope surrounds the generation; both runs are held to the
// same recorded values.
class RecordedGenerationTest : public testing::TestWithParam<bool> {};

TEST_P(RecordedGenerationTest, LargeContainerGivesTheRecordedBytesPositionsAndTrace) {
    const bool withinScope = GetParam();
    TempDir dir;
    WriteFile(dir / "ContainerView.h", kContainerHeader);
    WriteFile(dir / "ContainerView.cpp", kSource);
    WriteFile(dir / "Makefile", kMakeFile);
    std::vector<std::unique_ptr<TSliderComponent>> sliders;
    for (int i = 0; i < kSliders; i++) {
        const std::string name = "Slider" + std::to_string(i);
        // Each slider sits 40 below the one before: number 2 gets BRect(10, 90, 20, 100).
        sliders.push_back(std::make_unique<TSliderComponent>(
            name.c_str(), "TSliderComponent", BRect(10, 10 + 40 * i, 20, 20 + 40 * i), nullptr));
        sliders.back()->fPropertyList->SetPropertyValue("Label", ("Level " + name).c_str());
        sliders.back()->fPropertyList->SetPropertyValue(
            "Message", ("MSG_LEVEL_" + std::to_string(1000 + i)).c_str());
    }

    std::string positions;
    std::string headerText;
    std::string sourceText;
    std::string makeFileText;
    // Starts after the sliders are built, so the trace leaves out whatever their construction
    // prints. Being declared after dir, it is destroyed before the folder that holds its file.
    CapturedOutput output(dir / "trace.txt");
    {
        // Declared ahead of the three files, so it outlives them; left empty, it puts no scope
        // around the insertions.
        std::optional<TSyncScope> scope;
        if (withinScope)
            scope.emplace();
        TFileRW header((dir / "ContainerView.h").c_str());
        TFileRW source((dir / "ContainerView.cpp").c_str());
        TFileRW makeFile((dir / "Makefile").c_str());
        char text[] = "";
        // The last slider is generated first, and the digests depend on that order.
        for (auto slider = sliders.rbegin(); slider != sliders.rend(); ++slider) {
            static_cast<TComponent*>(slider->get())->Generate(text, &header, &source);
            (*slider)->fCodeGenerator->InsertionMessageReceived(&header, &source);
            // Two lines are added per slider, so a position that strays midway changes the digest
            // even if the final files agree.
            positions += PositionsOf(&header) + PositionsOf(&source);
        }
        TCodeGenerator generator(false);
        EXPECT_TRUE(generator.InsertionMakeFile(&makeFile, "ContainerView.cpp"));
        // The source has no "::Missing", so this must fail; the positions it leaves behind are
        // recorded as well.
        EXPECT_FALSE(generator.AddInFunctionPlus(&source, "::Missing", "{", nullptr, "x\n"));
        positions += PositionsOf(&makeFile) + PositionsOf(&source);
        // The files are read while their writers live: the commit writes what they hold.
        if (scope) {
            // Without this check the run could pass with nothing held back, and would then only
            // repeat the other one.
            EXPECT_GT(scope->CountHeld(), 0);
            EXPECT_EQ(scope->Commit(), B_OK);
            EXPECT_EQ(scope->CountHeld(), 0);
        }
        headerText = ReadFile(dir / "ContainerView.h");
        sourceText = ReadFile(dir / "ContainerView.cpp");
        makeFileText = ReadFile(dir / "Makefile");
    }
    // The sliders' destructors print too, so they have to run before the trace is read.
    sliders.clear();
    const std::string trace = output.Text();

    const Recorded actual{Digest(headerText), Digest(sourceText), Digest(makeFileText),
        Digest(trace), Digest(positions), headerText.size(), sourceText.size()};
    const Recorded recorded{8891860161633383562ull, 8989452149384776995ull, 2082567976189935038ull,
        4713195103842845645ull, 3201730212031834728ull, 21733, 116329};
    const std::string values =
        "{" + std::to_string(actual.header) + "ull, " + std::to_string(actual.source) + "ull, " +
        std::to_string(actual.makeFile) + "ull, " + std::to_string(actual.trace) + "ull, " +
        std::to_string(actual.positions) + "ull, " + std::to_string(actual.headerSize) + ", " +
        std::to_string(actual.sourceSize) + "}";
    // These are expectations and not assertions, so one run reports each value that differs, and
    // the sizes come first to show whether the length changed.
    EXPECT_EQ(actual.headerSize, recorded.headerSize) << values;
    EXPECT_EQ(actual.sourceSize, recorded.sourceSize) << values;
    EXPECT_EQ(actual.header, recorded.header) << values;
    EXPECT_EQ(actual.source, recorded.source) << values;
    EXPECT_EQ(actual.makeFile, recorded.makeFile) << values;
    EXPECT_EQ(actual.positions, recorded.positions) << values;
    EXPECT_EQ(actual.trace, recorded.trace) << values;
}

INSTANTIATE_TEST_SUITE_P(Writes, RecordedGenerationTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) {
        // The names become the suffix of each test, so they may hold only letters, digits and
        // underscores.
        return info.param ? "HeldWithinASyncScope" : "WrittenAtEachInsertion";
    });

}  // namespace
