// The builder opens its add-ons once: generating (Ctrl+G) works from the design it holds with
// the add-ons it opened at the start, so it still works when their files no longer are add-ons.
#include "BuilderDesk.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace hosttest;

const std::string kOneSlider =
    BuilderDesk::oneSlider(R"("Label": "Volume", "Message": "MSG_VOLUME")");

class BuilderAddOnsTest : public BuilderDesk {
public:
    // A folder of its own holding a copy of the slider add-on, loaded before the builder opens.
    fs::path addOns() const { return folder_.path() / "add-ons"; }
    void openWithOwnAddOns(const fs::path& design, const fs::path& out) {
        CommandOptions generation;
        generation.out = out.string();
        generation.addOns = {addOns().string()};
        session_ = std::make_unique<BuilderSession>(
            BuilderFile::open(design, *own_), *own_, generation);
        settle();
    }

    std::unique_ptr<AddOnLoader> own_;
};

TEST_F(BuilderAddOnsTest, GeneratingUsesTheAddOnsOpenedAtTheStartNotTheirFiles) {
    fs::create_directories(addOns());
    fs::copy_file(SLIDER_ADDON_PATH, addOns() / "SliderAddOn.so");
    own_ = std::make_unique<AddOnLoader>(std::vector<fs::path>{addOns()});
    const fs::path design = folder_ / "panel.json";
    WriteFile(design, kOneSlider);
    openWithOwnAddOns(design, folder_ / "panel");

    // Another load of the folder would now find no add-on. A new file takes the add-on's name,
    // so the loaded one keeps its own pages.
    WriteFile(addOns() / "replacement", "not an add-on\n");
    fs::rename(addOns() / "replacement", addOns() / "SliderAddOn.so");
    key('g', kCtrl);
    ASSERT_FALSE(alerts().empty());
    EXPECT_TRUE(holds(alerts().back(), "Generated " + (folder_ / "panel").string()))
        << alerts().back();
    const std::string source = ReadFile((folder_ / "panel" / "TPanelView.cpp").string());
    EXPECT_TRUE(holds(source, "case MSG_VOLUME")) << source;
}

}  // namespace
