// Generating again into the project a run made: with nothing changed the answer comes from the
// record alone; anything the output depends on that changed, or a preview, makes a replay.
#include "HostTestSupport.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

using namespace hosttest;

// Generates a project, changes one thing and generates again, then tells a replay from an answer
// out of the record by whether the manifest was written. SetUp does the first run with the add-ons
// folder, so options that name another folder are themselves a change. The manifest's time is set
// back after the change and before the second run, because a change may rewrite the manifest
// itself.
struct Rerun {
    const char* what;
    std::function<void(const fs::path& folder)> change;
    std::string options;
    bool replays;
    std::string says = ": up to date\n";  // in the report
};

void PrintTo(const Rerun& rerun, std::ostream* out) {
    *out << rerun.what;
}

// A format 1 record: its header, and none of the inputs' lines.
void makeFormerRecord(const fs::path& folder) {
    const fs::path manifest = folder / "p" / ".korvalint" / "manifest";
    std::string former = "korvalint record 1\n";
    const std::string text = ReadFile(manifest);
    for (std::size_t at = text.find('\n') + 1; at < text.size();) {
        // One past the newline, so the last line has to end in one too. With "h\ninput a\nx\n" the
        // loop starts at 2, drops 2 to 10, keeps "x\n" and stops at the size, 12.
        const std::size_t end = text.find('\n', at) + 1;
        const std::string line = text.substr(at, end - at);
        // rfind from position 0 can match only at the start of the line, which makes this a prefix
        // test.
        if (line.rfind("input ", 0) != 0 && line.rfind("option ", 0) != 0)
            former += line;
        at = end;
    }
    WriteFile(manifest, former);
}

class UpToDateTest : public testing::TestWithParam<Rerun> {
protected:
    void SetUp() override {
        // Both folders hold the same bytes, so --add-ons elsewhere differs from the first run in
        // the path alone.
        for (const char* addOns : {"add-ons", "elsewhere"}) {
            fs::create_directory(folder_ / addOns);
            fs::copy_file(SLIDER_ADDON_PATH, folder_ / addOns / "SliderAddOn.so");
        }
        WriteFile(folder_ / "design.json",
            ReadFile(fs::path(KORVALINT_SOURCE_DIR) / "docs" / "examples" / "mixer.json"));
        ASSERT_EQ(generate("--add-ons add-ons").status, 0);
    }

    CommandResult generate(const std::string& options) {
        return run(korvalint("generate design.json --out p " + options), folder_.path());
    }

    fs::path manifest() const { return folder_ / "p" / ".korvalint" / "manifest"; }

    TempFolder folder_;
};

// A replay writes the record anew; an answer from the record leaves it as it was.
TEST_P(UpToDateTest, ReplaysOnlyWhenSomethingTheOutputDependsOnChanged) {
    GetParam().change(folder_.path());
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(manifest(), past);
    CommandResult again = generate(GetParam().options);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(holds(again.out, GetParam().says)) << again.out;
    EXPECT_EQ(fs::last_write_time(manifest()) != past, GetParam().replays);
    // Checked for both outcomes: a replay also has to turn the format 1 manifest back into format
    // 2.
    EXPECT_EQ(ReadFile(manifest()).rfind("korvalint record 2\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Changes, UpToDateTest,
    testing::Values(Rerun{"Nothing", [](const fs::path&) {}, "--add-ons add-ons", false},
        Rerun{"TheRecordsFormer", makeFormerRecord, "--add-ons add-ons", true},
        Rerun{"TheAddOnsPlace", [](const fs::path&) {}, "--add-ons elsewhere", true},
        Rerun{"TheAddOnsContent",
            [](const fs::path& folder) {
                const fs::path addOn = folder / "add-ons" / "SliderAddOn.so";
                // Bytes after the end of a shared object do not stop it from loading, so the run
                // can succeed while the file's content differs.
                WriteFile(addOn, ReadFile(addOn) + "more");
            },
            "--add-ons add-ons", true},
        Rerun{"TheDesignsBytes",
            [](const fs::path& folder) {
                // White space at the end leaves the design's meaning alone, yet a replay is
                // expected: the bytes count.
                WriteFile(folder / "design.json", ReadFile(folder / "design.json") + "\n");
            },
            "--add-ons add-ons", true},
        Rerun{"AGeneratedFile",
            [](const fs::path& folder) {
                WriteFile(folder / "p" / "Makefile", ReadFile(folder / "p" / "Makefile") + "#\n");
            },
            "--add-ons add-ons", true},
        Rerun{"APreviewAskedFor", [](const fs::path&) {}, "--add-ons add-ons --preview p.png", true,
            "p.png\n"}),
    [](const testing::TestParamInfo<Rerun>& info) { return std::string(info.param.what); });

}  // namespace
