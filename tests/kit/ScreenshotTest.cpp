// Screenshots through the desktop, read back from their PNG files: sizes, z-order, failures,
// and what the controls show of their state (thumb at the value, label in its row, focus mark).
#include "Picture.h"
#include "WindowProbes.h"

#include <Looper.h>
#include <Slider.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kGreen = {0, 255, 0, 255};

// A window holding one view of a plain colour over all of its bounds.
BWindow* ColouredWindow(BRect frame, rgb_color colour) {
    BWindow* window = new BWindow(frame, "coloured", B_TITLED_WINDOW, 0);
    BView* view = new BView(window->Bounds(), "fill", B_FOLLOW_ALL_SIDES, 0);
    view->SetViewColor(colour);
    window->AddChild(view);
    return window;
}

class ScreenshotTest : public DesktopTest {
protected:
    void TearDown() override {
        std::filesystem::remove(fPath);
        DesktopTest::TearDown();
    }

    // Writes the window's picture and reads it back.
    std::unique_ptr<Picture> Shoot(const BMessenger& window) {
        EXPECT_EQ(desktop.WriteScreenshot(window, fPath.c_str()), B_OK);
        return std::make_unique<Picture>(fPath);
    }
    std::unique_ptr<Picture> ShootScreen() {
        EXPECT_EQ(desktop.WriteScreenshot(fPath.c_str()), B_OK);
        return std::make_unique<Picture>(fPath);
    }

    const std::string fPath =
        testing::TempDir() + "korvalint-screenshot-" + std::to_string(getpid()) + ".png";
};

TEST_F(ScreenshotTest, AWindowsPictureCoversItsBoundsEdgesIncluded) {
    const BMessenger window = Shown(ColouredWindow(BRect(50, 50, 150, 150), kRed));
    std::unique_ptr<Picture> picture = Shoot(window);
    ASSERT_TRUE(picture->IsValid());
    EXPECT_EQ(picture->Width(), 101);
    EXPECT_EQ(picture->Height(), 101);
    EXPECT_EQ(picture->Count(BRect(0, 0, 100, 100), kRed), 101 * 101);
}

TEST_F(ScreenshotTest, TheScreenShowsWindowsBackToFrontOnTheDesktopColour) {
    const BMessenger back = Shown(ColouredWindow(BRect(100, 100, 299, 199), kRed));
    const BMessenger front = Shown(ColouredWindow(BRect(200, 150, 399, 249), kGreen));
    std::unique_ptr<Picture> screen = ShootScreen();
    ASSERT_EQ(screen->Width(), 1024);
    ASSERT_EQ(screen->Height(), 768);
    EXPECT_EQ(screen->At(10, 10), ui_color(B_DESKTOP_COLOR));
    EXPECT_EQ(screen->At(150, 120), kRed);
    EXPECT_EQ(screen->At(250, 180), kGreen);  // the overlap
    EXPECT_EQ(screen->At(350, 240), kGreen);
    EXPECT_EQ(screen->At(400, 250), ui_color(B_DESKTOP_COLOR));

    // A click brings the back window to the front.
    PressAt(BPoint(120, 120), back);
    desktop.ReleaseMouse();
    Wait(back);
    screen = ShootScreen();
    EXPECT_EQ(screen->At(250, 180), kRed);
    EXPECT_EQ(screen->At(350, 240), kGreen);

    QuitWindow(front);
    screen = ShootScreen();
    EXPECT_EQ(screen->At(350, 240), ui_color(B_DESKTOP_COLOR));
}

TEST_F(ScreenshotTest, FailuresSayWhyAndLeaveNoFile) {
    const BMessenger window = Shown(ColouredWindow(BRect(10, 10, 50, 50), kRed));
    EXPECT_EQ(
        desktop.WriteScreenshot(window, "/nonexistent-folder/picture.png"), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(desktop.WriteScreenshot(window, nullptr), B_BAD_VALUE);
    EXPECT_EQ(desktop.WriteScreenshot(nullptr), B_BAD_VALUE);

    BLooper* looper = new BLooper("not a window");
    looper->Run();
    EXPECT_EQ(desktop.WriteScreenshot(BMessenger(nullptr, looper), fPath.c_str()), B_BAD_VALUE);
    looper->Lock();
    looper->Quit();

    QuitWindow(window);
    EXPECT_EQ(desktop.WriteScreenshot(window, fPath.c_str()), B_BAD_PORT_ID);
    EXPECT_FALSE(std::filesystem::exists(fPath));
}

// A slider of the generated code's shape at (10, 10) of a window, white around it.
class SliderPictureTest : public ScreenshotTest {
protected:
    BSlider* AddSlider(const char* label, int32 value, thumb_style style = B_BLOCK_THUMB) {
        BWindow* window = new BWindow(BRect(100, 100, 279, 159), "slider", B_TITLED_WINDOW, 0);
        BSlider* slider =
            new BSlider(BRect(10, 10, 160, 40), "Volume", label, nullptr, 0, 100, style);
        slider->SetValue(value);
        window->AddChild(slider);
        fWindow = Shown(window);
        return slider;
    }

    BMessenger fWindow;
};

struct ThumbCase {
    const char* name;
    int32 value;
    thumb_style style;
};

void PrintTo(const ThumbCase& c, std::ostream* out) {
    *out << c.name;
}

class SliderThumbTest : public SliderPictureTest, public testing::WithParamInterface<ThumbCase> {};

TEST_P(SliderThumbTest, TheThumbStandsWhereTheValueIsOnTheBar) {
    AddSlider("Volume", GetParam().value, GetParam().style);
    std::unique_ptr<Picture> picture = Shoot(fWindow);
    // The bar runs from x 8 to 142 of the 150-wide slider; the thumb's colour stands out from
    // the track's in the bar's rows (12 to 30).
    const rgb_color thumbColour = GetParam().style == B_BLOCK_THUMB
                                      ? ui_color(B_CONTROL_BACKGROUND_COLOR)
                                      : ui_color(B_CONTROL_BORDER_COLOR);
    const float expected = 8 + GetParam().value / 100.0f * 134;
    const BRect thumb = picture->ColourBounds(BRect(10, 36, 160, 36), thumbColour);
    ASSERT_TRUE(thumb.IsValid());
    EXPECT_NEAR((thumb.left + thumb.right) / 2 - 10, expected, 1);
    EXPECT_LE(thumb.Width(), 13);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderThumbTest,
    testing::Values(ThumbCase{"BlockAtAQuarter", 25, B_BLOCK_THUMB},
        ThumbCase{"BlockAtThreeQuarters", 75, B_BLOCK_THUMB},
        ThumbCase{"TriangleAtAQuarter", 25, B_TRIANGLE_THUMB},
        ThumbCase{"TriangleAtTheMaximum", 100, B_TRIANGLE_THUMB}),
    [](const testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

TEST_F(SliderPictureTest, TheBarIsFilledFromItsLeftEndToTheThumb) {
    AddSlider("Volume", 40);
    std::unique_ptr<Picture> picture = Shoot(fWindow);
    // The track's middle row: its border at x 8, then the filled part up to the thumb's block
    // (13 wide, centred at 8 + 0.4 x 134).
    const BRect filled =
        picture->ColourBounds(BRect(10, 31, 160, 31), ui_color(B_CONTROL_HIGHLIGHT_COLOR));
    ASSERT_TRUE(filled.IsValid());
    EXPECT_EQ(filled.left - 10, 9);
    EXPECT_NEAR(filled.right - 10, 8 + 0.4 * 134 - 7, 1);
}

TEST_F(SliderPictureTest, TheLabelsTextLandsInTheLabelRow) {
    BSlider* slider = AddSlider("Volume", 0);
    std::unique_ptr<Picture> labelled = Shoot(fWindow);
    // The same slider with an empty label: only the text is gone.
    fWindow.LockTarget();
    slider->SetLabel("");
    const float width = slider->StringWidth("Volume");
    slider->Window()->Unlock();
    std::unique_ptr<Picture> bare = Shoot(fWindow);

    BRect text = labelled->BoundsWhere(BRect(0, 0, labelled->Width() - 1, labelled->Height() - 1),
        [&](int x, int y) { return labelled->At(x, y) != bare->At(x, y); });
    ASSERT_TRUE(text.IsValid());
    text.OffsetBy(-10, -10);
    // The label row: 12 units above the bar, the text from x 2 as wide as StringWidth.
    EXPECT_GE(text.top, 0);
    EXPECT_LE(text.bottom, 11);
    EXPECT_GE(text.Height(), 6);
    EXPECT_NEAR(text.left, 2, 1);
    EXPECT_NEAR(text.right + 1, 2 + width, 1.5);
}

TEST_F(SliderPictureTest, OnlyAFocusedSliderShowsItsMarkOnItsEdges) {
    BSlider* slider = AddSlider("Volume", 50);
    const rgb_color mark = ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    const BRect everywhere(0, 0, 179, 59);
    EXPECT_EQ(Shoot(fWindow)->Count(everywhere, mark), 0);

    fWindow.LockTarget();
    slider->MakeFocus(true);
    slider->Window()->Unlock();
    std::unique_ptr<Picture> focused = Shoot(fWindow);
    // Every pixel of the frame's edges, nothing else.
    EXPECT_EQ(focused->Count(everywhere, mark), 2 * 151 + 2 * 31 - 4);
    EXPECT_EQ(focused->Count(BRect(10, 10, 160, 10), mark), 151);
    EXPECT_EQ(focused->Count(BRect(160, 10, 160, 40), mark), 31);

    fWindow.LockTarget();
    slider->MakeFocus(false);
    slider->Window()->Unlock();
    EXPECT_EQ(Shoot(fWindow)->Count(everywhere, mark), 0);
}

}  // namespace
