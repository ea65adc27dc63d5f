// The files named by --trace, --preview and --screenshot: the design document, a file of the
// project (links resolved), a file of another kind, a FIFO or a device is refused before
// anything is written, and stays as it was.
#include "HostTestSupport.h"

#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace hosttest;

// Plants something unsuitable at the path an output option names, runs korvalint and checks that
// it refuses with status 2 and the right reason. Each row of kRefused brings a function that makes
// the obstacle; the fixture generates the project p first, and state() records the folder before
// the runs to compare with afterwards. Device nodes need privileges and have a test of their own,
// and the last test covers the opposite case, a picture that may be replaced.
const char* kDesign = R"({
  "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] },
  "program": "Mixer",
  "components": [
    { "kind": "TSliderComponent", "name": "Bass", "frame": [10, 10, 160, 40] }
  ]
}
)";

// plant runs after SetUp, so it can rely on d.json and the project p. reason is matched as a part
// of the message, which may go on after it.
struct RefusedFile {
    const char* name;
    const char* option;
    // Makes what stands at the path, in the test's folder; returns the path as typed.
    std::function<std::string(const fs::path&)> plant;
    const char* reason;
};

void PrintTo(const RefusedFile& c, std::ostream* out) {
    *out << c.name;
}

// ASSERT_EQ returns without a value and so cannot stand in a function that returns a string;
// EXPECT_EQ records the failure and the path is still returned.
std::string fifo(const fs::path& folder) {
    EXPECT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    return "pipe";
}

std::string notes(const fs::path& folder) {
    WriteFile(folder / "notes.txt", "my notes\n");
    return "notes.txt";
}

// The link itself lies outside p and its name ends in .png, so only resolving it shows that
// writing there would change the project's source.
std::string linkIntoTheProject(const fs::path& folder) {
    fs::create_symlink(folder / "p" / "TMixerView.cpp", folder / "link.png");
    return "link.png";
}

const RefusedFile kRefused[] = {
    {"TraceIsTheDesign", "--trace", [](const fs::path&) { return std::string("d.json"); },
        "is the design document"},
    {"TraceIsAProjectFile", "--trace",
        [](const fs::path&) { return std::string("p/TMixerView.cpp"); },
        "lies in the project folder"},
    {"TraceIsALinkIntoTheProject", "--trace", linkIntoTheProject, "lies in the project folder"},
    {"TraceIsAFifo", "--trace", fifo, "is not a regular file"},
    {"TraceIsAFolder", "--trace",
        [](const fs::path& folder) {
            fs::create_directory(folder / "logs");
            return std::string("logs");
        },
        "is a folder"},
    {"PreviewIsTheDesign", "--preview", [](const fs::path&) { return std::string("d.json"); },
        "is the design document"},
    {"PreviewIsAFileOfAnotherKind", "--preview", notes, "exists and is not a PNG picture"},
    {"PreviewIsALinkIntoTheProject", "--preview", linkIntoTheProject,
        "lies in the project folder"},
    {"PreviewIsAFifo", "--preview", fifo, "is not a regular file"},
    {"PreviewIsTheTrace", "--preview",
        [](const fs::path&) { return std::string("same.png --trace same.png"); },
        "is also the file of --trace"},
};

class OutputFileRuleTest : public testing::TestWithParam<RefusedFile> {
protected:
    void SetUp() override {
        WriteFile(folder_ / "d.json", kDesign);
        ASSERT_EQ(run(korvalint("generate d.json -o p"), folder_.path()).status, 0);
    }

    // The type and content of every file in the folder, the project's included.
    std::map<std::string, std::string> state() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
            const std::string name = fs::relative(entry.path(), folder_.path()).string();
            // rfind with position 0 tests for a prefix. Paths that begin with p/.korvalint are
            // left out, so changes there do not fail the comparison.
            if (name.rfind("p/.korvalint", 0) == 0)
                continue;
            // symlink_status does not follow links: a link is recorded as a link, while its target
            // in p has an entry of its own. Only regular files are read, since opening a FIFO that
            // has no writer would block.
            const fs::file_status status = fs::symlink_status(entry.path());
            files[name] = std::to_string(static_cast<int>(status.type())) +
                          (fs::is_regular_file(status) ? ReadFile(entry.path()) : "");
        }
        return files;
    }

    TempFolder folder_;
};

TEST_P(OutputFileRuleTest, IsRefusedBeforeAnythingIsWrittenAndStaysAsItWas) {
    const RefusedFile& c = GetParam();
    const std::string path = c.plant(folder_.path());
    // One row returns a second option along with its path: "same.png --trace same.png" is cut to
    // same.png, the name the message must hold. Without a space, find gives npos and the whole
    // text is kept.
    const std::string typed = path.substr(0, path.find(' '));
    const auto before = state();
    std::vector<std::string> commands = {"generate d.json -o p "};
    if (std::string(c.option) == "--trace")
        commands.push_back("check d.json ");
    for (const std::string& command : commands) {
        // A FIFO opened for writing would wait for a reader: the time limit ends such a run.
        CommandResult result = run(
            "timeout 20 " + korvalint(command + c.option + " " + path), folder_.path());
        // timeout exits with 124 when its limit passes, so a hanging run cannot be taken for a
        // refusal.
        EXPECT_EQ(result.status, 2) << command << result.out << result.err;
        EXPECT_TRUE(holds(result.err, std::string(c.option) + " " + typed + ": " + c.reason))
            << command << result.err;
        EXPECT_TRUE(state() == before) << command << ": a file changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OutputFileRuleTest, testing::ValuesIn(kRefused),
    [](const testing::TestParamInfo<RefusedFile>& info) { return info.param.name; });

TEST(OutputFileRuleDeviceTest, ADeviceIsRefusedAsTraceOrPreview) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process makes a device node";
    TempFolder folder;
    WriteFile(folder / "d.json", kDesign);
    // The null device's numbers, under a name of the test's own.
    ASSERT_EQ(mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    for (const char* option : {"--trace", "--preview"}) {
        CommandResult result = run(
            korvalint(std::string("generate d.json -o p ") + option + " null"), folder.path());
        EXPECT_EQ(result.status, 2) << option << result.err;
        EXPECT_TRUE(holds(result.err, "is not a regular file")) << result.err;
        EXPECT_TRUE(fs::is_character_file(folder / "null"));
    }
    // A full device refused as the trace before the run, not blamed on standard output after.
    CommandResult full = run(korvalint("generate d.json -o p --trace /dev/full"), folder.path());
    EXPECT_EQ(full.status, 2) << full.err;
    EXPECT_EQ(full.err, "korvalint: --trace /dev/full: is not a regular file (a FIFO or a device); "
                        "name another file\n");
    // Nothing in this test generated p beforehand, so finding it would mean that one of the three
    // runs got past the refusal.
    EXPECT_FALSE(fs::exists(folder / "p"));
}

TEST(OutputFileRuleKeptTest, AnEarlierPreviewIsReplaced) {
    TempFolder folder;
    WriteFile(folder / "d.json", kDesign);
    ASSERT_EQ(run(korvalint("generate d.json -o p --preview p.png"), folder.path()).status, 0);
    const std::string first = ReadFile(folder / "p.png");
    // The escape ends before P, which is no hex digit, so the text is the byte 0x89 followed by
    // PNG, the start of the PNG signature.
    ASSERT_EQ(first.rfind("\x89PNG", 0), 0u);

    // The path now holds a PNG picture, so the run must accept it, unlike notes.txt above.
    CommandResult again = run(korvalint("generate d.json -o p --preview p.png"), folder.path());

    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadFile(folder / "p.png").rfind("\x89PNG", 0), 0u);
}

}  // namespace
