// The builder's save: a design changed on disk since it was read is not reverted without a
// question, and the save goes through a fresh temporary file that a planted link cannot divert.
#include "BuilderDesk.h"

#include <InterfaceDefs.h>

#include <sys/stat.h>

namespace {

using namespace hosttest;

const std::string kOneSlider = BuilderDesk::oneSlider();
// What another program wrote meanwhile: the slider renamed and moved.
const char* const kEditedOnDisk = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "program": "Panel",
  "components": [
    { "kind": "TSliderComponent", "name": "Gain", "frame": [20, 100, 170, 130] }
  ]
}
)";

class BuilderSaveTest : public BuilderDesk {
protected:
    fs::path design() const { return folder_ / "panel.json"; }

    // Opens the design, moves its slider in the builder, then has another program rewrite it.
    void editHereAndOnDisk() {
        WriteFile(design(), kOneSlider);
        open(design(), (folder_ / "out").string());
        click(designScreen(frameOf("Volume").LeftTop() + BPoint(4, 20)));
        key(B_RIGHT_ARROW);
        WriteFile(design(), kEditedOnDisk);
    }
};

// Cancel (0), Reload (1), Overwrite (2), for Ctrl+S and Ctrl+G alike.
TEST_F(BuilderSaveTest, ADesignChangedOnDiskAsksReloadOverwriteOrCancel) {
    for (char command : {'s', 'g'}) {
        for (int32 answer : {0, 1, 2}) {
            editHereAndOnDisk();
            const std::string here = designText();
            answer_ = answer;

            key(command, kCtrl);

            const std::vector<std::string> shown = alerts();
            ASSERT_FALSE(shown.empty());
            EXPECT_TRUE(holds(shown.front(), "panel.json changed on disk")) << shown.front();
            EXPECT_EQ(ReadFile(design()), answer == 2 ? here : kEditedOnDisk)
                << command << answer;
            // Generation follows only a save that happened.
            EXPECT_EQ(fs::exists(folder_ / "out"), command == 'g' && answer == 2)
                << command << answer;
            if (answer == 1) {
                EXPECT_EQ(frameOf("Gain"), BRect(20, 100, 170, 130));
                EXPECT_FALSE(dirty());
            }
            fs::remove_all(folder_ / "out");
        }
    }
}

TEST_F(BuilderSaveTest, AnUnchangedDesignOnDiskIsSavedWithoutAQuestion) {
    WriteFile(design(), kOneSlider);
    open(design());
    click(designScreen(frameOf("Volume").LeftTop() + BPoint(4, 20)));
    key(B_RIGHT_ARROW);
    const std::string here = designText();
    key('s', kCtrl);
    key(B_RIGHT_ARROW);
    key('s', kCtrl);
    EXPECT_TRUE(alerts().empty()) << alerts().front();
    EXPECT_EQ(ReadFile(design()), designText());
    EXPECT_NE(ReadFile(design()), here);
}

TEST_F(BuilderSaveTest, ALinkPlantedBesideTheDesignDivertsNothing) {
    WriteFile(design(), kOneSlider);
    ASSERT_EQ(chmod(design().c_str(), 0640), 0);
    const fs::path victim = folder_ / "victim.txt";
    WriteFile(victim, "precious\n");
    // The name the save once wrote through, and names like the ones it writes through now.
    for (const char* name : {".panel.json.korvalint-save", ".panel.json.korvalint-save-AAAAAA"})
        fs::create_symlink(victim, folder_ / name);
    open(design());
    click(designScreen(frameOf("Volume").LeftTop() + BPoint(4, 20)));
    key(B_RIGHT_ARROW);

    key('s', kCtrl);

    EXPECT_TRUE(alerts().empty()) << alerts().front();
    EXPECT_EQ(ReadFile(victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(design()));
    EXPECT_EQ(ReadFile(design()), designText());
    EXPECT_EQ(fs::status(design()).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const char* name : {".panel.json.korvalint-save", ".panel.json.korvalint-save-AAAAAA"})
        EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name;
}

}  // namespace
