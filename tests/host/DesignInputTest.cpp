// What `check` and `generate` take as a design document: a folder, a text over the size limit
// (a device that never ends included) and a text with a NUL byte are refused with what is wrong
// said, and nothing is written.
#include "HostTestSupport.h"

#include <functional>

namespace {

using namespace hosttest;

const std::string kDesign =
    R"({ "container": { "class": "TMixerView", "frame": [0, 0, 360, 200] }, "components": [] })";

struct BadInput {
    const char* name;
    // Makes the document in the folder; returns the argument that names it.
    std::function<std::string(const fs::path&)> make;
    const char* message;  // the whole of standard error, after "korvalint: " and the argument
};

void PrintTo(const BadInput& c, std::ostream* out) {
    *out << c.name;
}

class DesignInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(DesignInputTest, IsRefusedWithWhatIsWrongAndNothingWritten) {
    TempFolder folder;
    const std::string argument = GetParam().make(folder.path());
    for (const char* command : {"check ", "generate -o p "}) {
        // The limit ends a run on a device that never ends: it must not wait for the end.
        CommandResult result =
            run("timeout 60 " + korvalint(command + argument), folder.path());
        EXPECT_EQ(result.status, 2) << command << result.err;
        EXPECT_EQ(result.err, "korvalint: " + argument + GetParam().message + "\n") << command;
        EXPECT_FALSE(fs::exists(folder / "p"));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DesignInputTest,
    testing::Values(
        BadInput{"AFolder",
            [](const fs::path& folder) {
                fs::create_directory(folder / "designs");
                return std::string("designs");
            },
            ": is a folder, not a design document"},
        BadInput{"ADeviceThatNeverEnds", [](const fs::path&) { return std::string("/dev/zero"); },
            ": is larger than 16 MiB, far more than a design document holds; not read further"},
        BadInput{"ATextOverTheLimit",
            [](const fs::path& folder) {
                WriteFile(folder / "big.json", kDesign + std::string(16 << 20, ' '));
                return std::string("big.json");
            },
            ": is larger than 16 MiB, far more than a design document holds; not read further"},
        BadInput{"ASecondDocumentAfterANul",
            [](const fs::path& folder) {
                WriteFile(folder / "d.json",
                    kDesign + std::string(1, '\0') + R"({"program": "Makefile"})");
                return std::string("d.json");
            },
            ":1:88: invalid JSON: a NUL byte"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace
