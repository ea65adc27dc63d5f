// A generation that fails on good input: exit status 1 and nothing left behind.
#include "HostTestSupport.h"

namespace {

using namespace hosttest;

// The add-on makes the component the check asks for, and nothing for the generation.
TEST(FailedGenerationTest, AnAddOnThatMakesNothingFailsTheRunAndLeavesNothing) {
    TempFolder folder;
    fs::create_directory(folder / "add-ons");
    fs::copy_file(SLIDER_ADDON_PATH, folder / "add-ons" / "SliderAddOn.so");
    fs::copy_file(ONCE_ADDON_PATH, folder / "add-ons" / "OnceAddOn.so");
    WriteFile(folder / "design.json", R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [
    { "kind": "TSliderComponent", "name": "Volume", "frame": [10, 10, 160, 40] },
    { "kind": "TNullComponent", "name": "Nothing", "frame": [10, 60, 160, 90] }
  ]
})");
    CommandResult result = run(korvalint("generate design.json --out nested/out --add-ons add-ons "
                                         "--preview preview.png"),
        folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "korvalint: generation failed: the add-on of TNullComponent made no "
                          "component for Nothing\n");
    // Not even the parent folder it had to create, nor a preview.
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"add-ons", "design.json"}));
}

// Each component's code is looked for once it is generated: alone, and after another's (the
// components are generated last first).
TEST(FailedGenerationTest, AComponentThatWritesNoCodeFailsTheRunAndLeavesNothing) {
    for (const char* after : {"", R"(, { "kind": "TSliderComponent", "name": "Volume", )"
                                   R"("frame": [10, 10, 160, 40] })"}) {
        TempFolder folder;
        fs::create_directory(folder / "add-ons");
        fs::copy_file(SLIDER_ADDON_PATH, folder / "add-ons" / "SliderAddOn.so");
        fs::copy_file(SILENT_ADDON_PATH, folder / "add-ons" / "SilentAddOn.so");
        WriteFile(folder / "design.json",
            std::string(R"({ "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": [ { "kind": "TNullComponent", "name": "Quiet", "frame": [10, 60, 160, 90] })") +
                after + "]}");
        CommandResult result =
            run(korvalint("generate design.json --out out --add-ons add-ons"), folder.path());
        EXPECT_EQ(result.status, 1) << after;
        EXPECT_EQ(result.err, "korvalint: generation failed: component Quiet wrote no code into "
                              "TPanelView.cpp\n")
            << after;
        EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"add-ons", "design.json"}));
    }
}

}  // namespace
