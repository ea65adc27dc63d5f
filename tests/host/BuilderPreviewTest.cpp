// While an entry of the palette is dragged over the container, the outline of the component it
// will place follows the pointer, as large as the component will be; off the container it goes,
// and the drop places the component where the outline stood.
#include "BuilderDesk.h"
#include "Picture.h"

namespace {

using namespace hosttest;

const char* const kEmpty = R"({
  "container": { "class": "TPanelView", "frame": [0, 0, 300, 200] },
  "components": []
}
)";

class BuilderPreviewTest : public BuilderDesk {
public:
    // The outline's frame in the container; invalid when none is shown.
    BRect preview() {
        BRect frame(0, 0, -1, -1);
        const BMessenger design = session().designWindow();
        BLooper* looper = nullptr;
        if (design.LockTarget()) {
            design.Target(&looper);
            if (BView* shown = static_cast<BWindow*>(looper)->FindView("preview"))
                frame = shown->Frame();
            looper->Unlock();
        }
        return frame;
    }
    void moveTo(BPoint where) {
        BDesktop::Default().MoveMouse(where);
        settle();
    }
};

TEST_F(BuilderPreviewTest, TheOutlineOfWhatIsPlacedFollowsThePointerUntilTheDrop) {
    const fs::path path = folder_ / "empty.json";
    WriteFile(path, kEmpty);
    open(path);
    BDesktop& desktop = BDesktop::Default();
    desktop.MoveMouse(screenOf(session().paletteWindow(), "TSliderComponent", BPoint(20, 10)));
    desktop.PressMouse();
    settle();
    moveTo(designScreen(BPoint(50, 100)));
    // A slider takes 150 x 30, as one placed does; the outline starts a unit in.
    EXPECT_EQ(preview(), BRect(51, 101, 200, 130));
    const std::string picture = (folder_ / "design.png").string();
    ASSERT_EQ(desktop.WriteScreenshot(picture.c_str()), B_OK);
    const BPoint edge = designScreen(BPoint(51, 115));
    EXPECT_EQ(Picture(picture).At(static_cast<int>(edge.x), static_cast<int>(edge.y)),
        (rgb_color{0, 0, 200, 255}));
    moveTo(designScreen(BPoint(120, 150)));
    EXPECT_EQ(preview(), BRect(121, 151, 270, 180));
    moveTo(screenOf(session().paletteWindow(), "TSliderComponent", BPoint(20, 10)));
    EXPECT_FALSE(preview().IsValid()) << "off the container the outline goes";
    moveTo(designScreen(BPoint(60, 120)));
    desktop.ReleaseMouse();
    settle();
    EXPECT_FALSE(preview().IsValid());
    EXPECT_EQ(frameOf("ASliderComponent"), BRect(60, 120, 210, 150));
}

}  // namespace
