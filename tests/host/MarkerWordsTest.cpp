// Texts holding the words the generator looks for (the skeleton's marker lines) change no place
// where code goes: the projects build, and the programs run and show every slider.
#include "HostTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace hosttest;

// Generates, builds and runs a project for each row of marker texts, then looks for the sliders in
// the program's output. A row pairs names and labels by index, so the labels list must be at least
// as long as the names list. The test body turns each pair into one slider of the design document,
// and the row's first field becomes the test's name.
struct MarkerDesign {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> labels;  // JSON string bodies
};

class MarkerWordsTest : public testing::TestWithParam<MarkerDesign> {};

TEST_P(MarkerWordsTest, ProjectBuildsAndRunsWithEverySlider) {
    const MarkerDesign& param = GetParam();
    std::string components;
    for (std::size_t i = 0; i < param.names.size(); i++) {
        // Sliders stand 40 apart, so the longest row, with four names, ends at top 10 + 40 * 3 =
        // 130, within the container's height of 200.
        const std::string top = std::to_string(10 + 40 * i);
        components += std::string(i ? ",\n    " : "") +
                      "{ \"kind\": \"TSliderComponent\", \"name\": \"" + param.names[i] +
                      "\", \"frame\": [10, " + top + ", 160, " + top +
                      "], \"properties\": { \"Label\": \"" + param.labels[i] +
                      "\", \"Message\": \"MSG_" + std::to_string(1000 + i) + "\" } }";
    }
    TempFolder folder;
    WriteFile(folder / "design.json",
        "{\n  \"container\": { \"class\": \"TMarkerView\", \"frame\": [0, 0, 300, 200] },\n"
        "  \"components\": [\n    " +
            components + "\n  ]\n}\n");
    CommandResult generated = run(korvalint("generate design.json --out out"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;

    CommandResult program = buildAndRun(folder / "out", "MarkerView");
    EXPECT_EQ(program.status, 0) << program.out << program.err;
    // The label texts are not searched for: a slider counts as shown when the output holds its
    // quoted name after BSlider.
    for (const std::string& name : param.names)
        EXPECT_TRUE(holds(program.out, "BSlider \"" + name + "\"")) << name << "\n" << program.out;
}

INSTANTIATE_TEST_SUITE_P(Texts, MarkerWordsTest,
    testing::Values(
        MarkerDesign{"TargetMarkersInALabel", {"Volume"}, {"::AttachedToWindow { BView"}},
        MarkerDesign{"CaseMarkersInALabel", {"Volume", "Balance"},
            {"::MessageReceived switch defaut", "defaut"}},
        MarkerDesign{"HeaderMarkersInLabels", {"Volume", "Balance"},
            {"#ifndef #define", "class X { public: };"}},
        MarkerDesign{"MarkerWordsInNames", {"defaut", "classic", "switchboard", "BViewer"},
            {"{", "BView", "switch", "::AttachedToWindow"}}),
    [](const testing::TestParamInfo<MarkerDesign>& info) { return std::string(info.param.what); });

}  // namespace
