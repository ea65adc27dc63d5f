// The display's picture of a window: a redraw draws the damaged part only, and only the views
// that reach into it run their Draw.
#include "WindowProbes.h"

#include <WindowCanvas.h>

#include <gtest/gtest.h>

namespace {

const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kGreen = {0, 255, 0, 255};

// The canvas's pixel at (x, y) as a colour (RGB24: blue in the lowest byte).
rgb_color PixelAt(const WindowCanvas& canvas, int x, int y) {
    const unsigned char* row = canvas.Data() + y * canvas.Stride();
    const uint32 pixel = reinterpret_cast<const uint32*>(row)[x];
    return rgb_color{static_cast<uint8>(pixel >> 16), static_cast<uint8>(pixel >> 8),
        static_cast<uint8>(pixel), 255};
}

// Two views side by side on a window that is never shown: this thread is its only one.
class WindowCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        fWindow = new BWindow(BRect(0, 0, 99, 49), "canvas", B_TITLED_WINDOW, 0);
        fLeft = new ProbeView(BRect(0, 0, 49, 49), "left");
        fRight = new ProbeView(BRect(50, 0, 99, 49), "right");
        fLeft->SetViewColor(kRed);
        fRight->SetViewColor(kRed);
        fWindow->AddChild(fLeft);
        fWindow->AddChild(fRight);
        fCanvas = std::make_unique<WindowCanvas>(fWindow);
    }
    void TearDown() override {
        fCanvas.reset();
        fWindow->Quit();
    }

    BWindow* fWindow = nullptr;  // deleted by Quit: it never ran
    ProbeView* fLeft = nullptr;
    ProbeView* fRight = nullptr;
    std::unique_ptr<WindowCanvas> fCanvas;
};

TEST_F(WindowCanvasTest, ARedrawDrawsTheDamagedPartAndTheViewsThatReachIntoIt) {
    EXPECT_EQ(fCanvas->Redraw(fWindow, fWindow->Bounds()), BRect(0, 0, 99, 49));
    EXPECT_EQ(fLeft->draws, 1);
    EXPECT_EQ(fRight->draws, 1);

    fLeft->SetViewColor(kGreen);
    fRight->SetViewColor(kGreen);
    // Damage on the left view only, with its edges off the pixel grid and past the window.
    EXPECT_EQ(fCanvas->Redraw(fWindow, BRect(-5, 10.5, 20.2, 19)), BRect(0, 10, 21, 19));

    EXPECT_EQ(fLeft->draws, 2);
    EXPECT_EQ(fRight->draws, 1);
    EXPECT_EQ(PixelAt(*fCanvas, 0, 10), kGreen);
    EXPECT_EQ(PixelAt(*fCanvas, 21, 19), kGreen);
    EXPECT_EQ(PixelAt(*fCanvas, 22, 19), kRed);
    EXPECT_EQ(PixelAt(*fCanvas, 0, 9), kRed);
    EXPECT_EQ(PixelAt(*fCanvas, 60, 15), kRed);
}

TEST_F(WindowCanvasTest, DamageOutsideTheWindowDrawsNothing) {
    EXPECT_FALSE(fCanvas->Redraw(fWindow, BRect(200, 200, 210, 210)).IsValid());
    EXPECT_FALSE(fCanvas->Redraw(fWindow, BRect()).IsValid());
    EXPECT_EQ(fLeft->draws, 0);
    EXPECT_EQ(fRight->draws, 0);
}

TEST_F(WindowCanvasTest, AResizedCanvasCoversTheNewBounds) {
    fWindow->ResizeTo(149, 79);
    fCanvas->Resize(fWindow->Bounds());
    EXPECT_EQ(fCanvas->Bounds(), BRect(0, 0, 149, 79));
    EXPECT_EQ(fCanvas->Redraw(fWindow, fWindow->Bounds()), BRect(0, 0, 149, 79));
    EXPECT_GE(fCanvas->Stride(), 150 * 4);
}

TEST(WindowCanvasFrameTest, BoundsOffThePixelGridByARoundingErrorStayInsideThePicture) {
    // An alert's frame, a third of the way down the screen: its height is 75 and a little.
    const float top = 767.0f / 3;
    auto* window = new BWindow(BRect(0, top, 310, top + 75), "off grid", B_TITLED_WINDOW, 0);
    ASSERT_GT(window->Bounds().bottom, 75);
    WindowCanvas canvas(window);
    EXPECT_EQ(canvas.Redraw(window, window->Bounds()), BRect(0, 0, 310, 75));
    EXPECT_EQ(canvas.Redraw(window, BRect(300, 70, 400, 100)), BRect(300, 70, 310, 75));
    window->Quit();
}

}  // namespace
