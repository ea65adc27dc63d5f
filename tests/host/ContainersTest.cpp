// Components that hold components: the design's "children" read and written to any depth,
// checked against what each kind holds, and generated parent first, each child added to its
// parent, into a project that builds and shows them inside their box.
#include "HostTestSupport.h"

#include <DesignReader.h>
#include <DesignWriter.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace hosttest;

// The container is fixed at 400 by 300 for all the designs built here, and the bounds in the
// expected messages depend on it. The components come in as finished JSON text, joined by commas
// where there are several.
std::string design(const std::string& components) {
    return "{\n  \"container\": { \"class\": \"TPanelView\", \"frame\": [0, 0, 400, 300] },\n"
           "  \"program\": \"Panel\",\n  \"components\": [\n    " +
           components + "\n  ]\n}\n";
}

// `more` goes after the frame: properties, a drop, children.
std::string component(
    const char* kind, const char* name, const char* frame, const std::string& more = "") {
    // The kind and name are put in quotes, but the frame and `more` are pasted in as raw JSON.
    // `more` must therefore be whole members without a comma at either end; the separating comma
    // is added here, and left out when `more` is empty.
    return std::string("{ \"kind\": \"") + kind + "\", \"name\": \"" + name +
           "\", \"frame\": " + frame + (more.empty() ? "" : ", " + more) + " }";
}

// Gives a whole "children" member, ready to be passed as the `more` of component(). An empty list
// gives "children": [].
std::string children(const std::vector<std::string>& held) {
    std::string text = "\"children\": [";
    for (std::size_t i = 0; i < held.size(); i++)
        text += (i == 0 ? "" : ", ") + held[i];
    return text + "]";
}

// This text is both input and expected output, compared byte for byte. Its indentation, its
// one-line frames, the order of the members and the final newline must therefore be exactly what
// DesignWriter prints.
const char* const kWritten = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 400, 300] },
  "program": "Panel",
  "components": [
    {
      "kind": "TBoxComponent",
      "name": "Outer",
      "frame": [10, 10, 300, 200],
      "children": [
        {
          "kind": "TBoxComponent",
          "name": "Inner",
          "frame": [10, 20, 200, 150],
          "properties": { "Label": "Inner" },
          "children": [
            {
              "kind": "TRadioButtonComponent",
              "name": "Low",
              "frame": [10, 20, 100, 40],
              "drop": [12, 30]
            }
          ]
        },
        {
          "kind": "TButtonComponent",
          "name": "Go",
          "frame": [210, 20, 280, 44]
        }
      ]
    },
    {
      "kind": "TSliderComponent",
      "name": "Volume",
      "frame": [10, 220, 200, 250]
    }
  ]
}
)";

TEST(ContainersTest, ChildrenReadAsTheComponentsOfTheirParentAndWriteBackAsWritten) {
    const Design read = DesignReader::fromText(kWritten, "design.json").design();
    std::vector<std::pair<std::string, std::optional<std::size_t>>> held;
    // The reader flattens the tree into one list in document order, parent before child, and each
    // entry keeps the index of its parent. Here Outer is 0, Inner 1 and Low 2, so Low has parent
    // 1, while Go at index 3 goes back to parent 0 and Volume has none.
    for (const ComponentDesign& entry : read.components)
        held.emplace_back(entry.name, entry.parent);
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> expected = {
        {"Outer", std::nullopt}, {"Inner", 0}, {"Low", 1}, {"Go", 0}, {"Volume", std::nullopt}};
    EXPECT_EQ(held, expected);
    // A frame stays in its parent's coordinates. Added up through Inner and Outer, Low would start
    // at (30, 50) in the container instead of (10, 20).
    EXPECT_EQ(read.components[2].frame, BRect(10, 20, 100, 40));
    EXPECT_EQ(DesignWriter::text(read), kWritten);
}

// One row of the check table. `what` also becomes the test's name, so it must be unique and made
// of letters, digits and underscores. An empty `line` demands that check says nothing at all.
struct CheckCase {
    const char* what;
    std::string components;
    int status;
    std::string line;  // what check says, after "design.json:LINE:COLUMN: "
};

const char* const kBoxFrame = "[10, 10, 210, 110]";

// Builds from the inside out, and the button counts as a level: nested(3) wraps it in Box2 and
// then in Box1. The depth must be at least 1, because depth - 1 is unsigned and would wrap around
// at 0.
std::string nested(std::size_t depth) {
    std::string text = component("TButtonComponent", "Deepest", "[0, 0, 10, 10]");
    for (std::size_t level = depth - 1; level > 0; level--)
        text = component("TBoxComponent", ("Box" + std::to_string(level)).c_str(),
            "[0, 0, 100, 100]", children({text}));
    return text;
}

// The box frame [10, 10, 210, 110] gives the bounds [0, 0, 200, 100] that the messages quote. The
// drag presses 4 right of the button's left edge and half-way down: 198 + 4 = 202 lies past 200. A
// drop is given in the parent's coordinates but judged in the container's: (395, 10) plus the
// box's corner (10, 10) is (405, 20), past the width of 400. The nesting rows take their depth
// from kMaxDepth, yet the expected message spells out 32, so a change of the limit must change
// both.
const std::vector<CheckCase> kCheckCases = {
    {"ABoxHoldsItsChildren",
        component("TBoxComponent", "Group", kBoxFrame,
            children({component("TRadioButtonComponent", "Low", "[10, 20, 100, 40]"),
                component("TSliderComponent", "Level", "[10, 50, 190, 90]")})),
        0, ""},
    {"AButtonHoldsNone",
        component("TButtonComponent", "Go", kBoxFrame,
            children({component("TRadioButtonComponent", "Low", "[10, 20, 100, 40]")})),
        2, "components[0].children: a TButtonComponent holds no components"},
    {"NamesAreUniqueAcrossLevels",
        component("TBoxComponent", "Group", kBoxFrame,
            children({component("TRadioButtonComponent", "Low", "[10, 20, 100, 40]")})) +
            ",\n    " + component("TButtonComponent", "Low", "[10, 150, 100, 170]"),
        2,
        "components[1].name: duplicate component name \"Low\" (first used by "
        "components[0].children[0] (Low))"},
    {"AChildOutsideItsParentIsWarnedOf",
        component("TBoxComponent", "Group", kBoxFrame,
            children({component("TRadioButtonComponent", "Low", "[250, 20, 300, 40]")})),
        0,
        "components[0].children[0].frame: warning: lies wholly outside Group, whose bounds are "
        "[0, 0, 200, 100]"},
    {"ADropPressesInsideTheParent",
        component("TBoxComponent", "Group", kBoxFrame,
            children(
                {component("TButtonComponent", "Go", "[198, 20, 260, 44]", "\"drop\": [10, 10]")})),
        2,
        "components[0].children[0].drop: the drag would press on the placed component at "
        "(202, 32), outside Group, whose bounds are [0, 0, 200, 100]"},
    {"ADropLandsInTheContainer",
        component("TBoxComponent", "Group", kBoxFrame,
            children(
                {component("TButtonComponent", "Go", "[10, 20, 60, 44]", "\"drop\": [395, 10]")})),
        2,
        "components[0].children[0].drop: lies outside the container view, whose bounds are "
        "[0, 0, 400, 300], at (405, 20) in them"},
    {"NestingHasALimit", nested(DesignReader::kMaxDepth + 1), 2,
        "children: components may be nested at most 32 levels deep"},
    {"NestingUpToTheLimitIsAccepted", nested(DesignReader::kMaxDepth), 0, ""},
};

class ContainerCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(ContainerCheckTest, CheckJudgesChildrenInTheirParent) {
    TempFolder folder;
    // The file name is part of the expected position, as "design.json:LINE:COLUMN: ", so the
    // document is written under that name in each case.
    WriteFile(folder / "design.json", design(GetParam().components));
    CommandResult checked = run(korvalint("check design.json"), folder.path());
    EXPECT_EQ(checked.status, GetParam().status) << checked.err;
    EXPECT_TRUE(holds(checked.err, GetParam().line)) << checked.err;
    // An empty line would be found in whatever check printed, so the search above proves nothing
    // for an accepted design. This comparison makes such a case fail on a stray warning too.
    if (GetParam().line.empty()) {
        EXPECT_EQ(checked.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Containers, ContainerCheckTest, testing::ValuesIn(kCheckCases),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.what); });

// Radio buttons and a slider in a box, one of them dragged inside it, beside a top-level slider.
std::string boxedDesign() {
    // Both generation tests below use this design. High is the one with a drop: its frame starts
    // at (100, 20), and its drop moves that corner to (105, 25), which is where the generated
    // source and the running program must have it.
    return design(
        component("TBoxComponent", "Group", kBoxFrame,
            R"("properties": { "Label": "Level" }, )" +
                children({component("TRadioButtonComponent", "Low", "[10, 20, 90, 40]",
                              R"("properties": { "Label": "Low", "Message": "MSG_LOW" })"),
                    component("TRadioButtonComponent", "High", "[100, 20, 190, 40]",
                        R"("properties": { "Label": "High", "Message": "MSG_HIGH" }, "drop": [105, 25])"),
                    component("TSliderComponent", "Level", "[10, 50, 190, 90]",
                        R"("properties": { "Label": "Level", "Message": "MSG_LEVEL" })")})) +
        ",\n    " +
        component("TSliderComponent", "Volume", "[10, 150, 200, 180]",
            R"("properties": { "Label": "Volume" })"));
}

TEST(ContainersTest, GenerationBuildsTheParentFirstAndAddsEachChildToIt) {
    TempFolder folder;
    WriteFile(folder / "design.json", boxedDesign());
    CommandResult generated = run(korvalint("generate design.json --out panel"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::string source = ReadFile(folder / "panel" / "TPanelView.cpp");
    std::vector<std::size_t> order;
    // The leading tab tells the view's own AddChild from Group->AddChild, since the latter has an
    // arrow before the call and not a tab. High's rectangle is looked for at its dropped corner,
    // not at its framed one.
    for (const char* line :
        {"\tGroup = new BBox(", "\tAddChild(Group);\n", "\tBRect ARectLow(10.000000,20.000000,",
            "\tGroup->AddChild(Low);\n", "\tBRect ARectHigh(105.000000,25.000000,",
            "\tGroup->AddChild(High);\n", "\tLevel = new BSlider(", "\tGroup->AddChild(Level);\n",
            "\tVolume = new BSlider(", "\tAddChild(Volume);\n"}) {
        // Each search starts at the top of the source and yields the first match, so the positions
        // rise only if the lines stand in the order listed. A missing line is reported here by
        // name, before the sort check.
        order.push_back(source.find(line));
        EXPECT_NE(order.back(), std::string::npos) << line << "\n" << source;
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << source;
}

TEST(ContainersTest, TheGeneratedProgramShowsTheChildrenInsideTheirBox) {
    TempFolder folder;
    WriteFile(folder / "design.json", boxedDesign());
    CommandResult generated = run(korvalint("generate design.json --out panel"), folder.path());
    ASSERT_EQ(generated.status, 0) << generated.err;
    CommandResult program = buildAndRun(folder / "panel", "Panel");
    ASSERT_EQ(program.status, 0) << program.err;
    // The program prints its views as a tree, two spaces deeper per level.
    const std::size_t box = program.out.find("\n    BBox \"Group\" BRect(10, 10, 210, 110)\n");
    // Without the box there would be no position to search from, so the test stops here.
    ASSERT_NE(box, std::string::npos) << program.out;
    // Six spaces put a view one level below the box, and the search starts at the box's own line.
    // The patterns break off before the right or bottom edge, so these may differ from the design
    // without failing the test.
    for (const char* child : {"\n      BRadioButton \"Low\" BRect(10, 20, 90, ",
             "\n      BRadioButton \"High\" BRect(105, 25, ",
             "\n      BSlider \"Level\" BRect(10, 50, "})
        EXPECT_NE(program.out.find(child, box), std::string::npos) << child << "\n" << program.out;
    // Four spaces are the box's own level: the top-level slider must be a sibling of the box, not
    // another child.
    EXPECT_TRUE(holds(program.out, "\n    BSlider \"Volume\" BRect(10, 150, ")) << program.out;
}

}  // namespace
