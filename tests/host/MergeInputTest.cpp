// What the merge takes from the user's files: a file that is not text (a NUL byte) or that
// cannot be read stops the run with the file named, and is never replaced by an empty or a
// merged one.
#include "HostTestSupport.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hosttest;

const char* kDesignA = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40],
      "properties": { "Message": "MSG_BASS" } }
  ]
}
)";
// Bass moved and a second slider: every generated file changes.
const char* kDesignB = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [190, 10, 340, 40],
      "properties": { "Message": "MSG_BASS" } },
    { "kind": "TSliderComponent", "name": "Gain", "frame": [10, 60, 160, 90],
      "properties": { "Message": "MSG_GAIN" } }
  ]
}
)";

class MergeInputTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder_ / "a.json", kDesignA);
        WriteFile(folder_ / "b.json", kDesignB);
        ASSERT_EQ(run(korvalint("generate a.json -o p"), folder_.path()).status, 0);
    }

    fs::path project(const std::string& name) const { return folder_ / "p" / name; }

    TempFolder folder_;
};

struct NulCase {
    const char* name;
    const char* file;
    std::string added;  // appended to the file
};

void PrintTo(const NulCase& c, std::ostream* out) {
    *out << c.name;
}

class MergeNulTest : public MergeInputTest, public testing::WithParamInterface<NulCase> {};

TEST_P(MergeNulTest, AFileWithANulByteStopsTheMergeAndStaysByteForByte) {
    const NulCase& c = GetParam();
    const std::string edited = ReadFile(project(c.file)) + c.added;
    WriteFile(project(c.file), edited);
    // The message names the line of the first NUL byte.
    const int line = 1 + static_cast<int>(
                             std::count(edited.begin(), edited.begin() + edited.find('\0'), '\n'));

    // The same design changes nothing in the file: nothing to merge, the file stays.
    CommandResult same = run(korvalint("generate a.json -o p"), folder_.path());
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(ReadFile(project(c.file)), edited);

    const std::string named = project(c.file).string() + ":" + std::to_string(line) +
                              ": holds a NUL byte";
    for (const char* options : {"", " --diff", " --conflict=markers"}) {
        CommandResult changed =
            run(korvalint(std::string("generate b.json -o p") + options), folder_.path());
        EXPECT_EQ(changed.status, 2) << options << changed.out << changed.err;
        EXPECT_TRUE(holds(changed.err, named)) << changed.err;
        EXPECT_EQ(ReadFile(project(c.file)), edited) << options;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MergeNulTest,
    testing::Values(NulCase{"Utf16TextAfterAHeader", "TMixerView.h",
                        std::string("\xff\xfeT\0M\0", 6)},
        NulCase{"NulInAnEditedSource", "TMixerView.cpp", std::string("// a\0b\n", 7)}),
    [](const testing::TestParamInfo<NulCase>& info) { return info.param.name; });

TEST_F(MergeInputTest, AnUnreadableFileStopsTheRunAndIsNotReplaced) {
    const fs::path source = project("TMixerView.cpp");
    const std::string edited = ReadFile(source) + "// mine\n";
    WriteFile(source, edited);
    ASSERT_EQ(chmod(source.c_str(), 0), 0);
    // A privileged process reads any file: the run goes as a user who cannot.
    std::string as;
    if (geteuid() == 0) {
        ASSERT_EQ(std::system(("chown -R 65534:65534 '" + folder_.path().string() + "'").c_str()), 0);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    for (const char* options : {"", " --conflict=markers", " --diff"}) {
        CommandResult result =
            run(as + korvalint(std::string("generate b.json -o p") + options), folder_.path());
        EXPECT_EQ(result.status, 2) << options << result.out << result.err;
        EXPECT_TRUE(holds(result.err, source.string() + ": cannot be read")) << result.err;
        struct stat status;
        ASSERT_EQ(stat(source.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0u);
        EXPECT_EQ(ReadFile(source), edited) << options;
    }
}

}  // namespace
