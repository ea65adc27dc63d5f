// Views drawing through a render pass: parent first, clipped, in window coordinates, each
// primitive on the pixels its rectangle or points name, text as wide as StringWidth says.
#include "Picture.h"

#include <RenderPass.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};

// A view whose Draw runs a test's drawing calls.
class SketchView : public BView {
public:
    SketchView(BRect frame, std::function<void(BView*)> sketch)
        : BView(frame, "sketch", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
          fSketch(std::move(sketch)) {}
    void Draw(BRect) override { fSketch(this); }

private:
    std::function<void(BView*)> fSketch;
};

// A window that is never shown, drawn into a picture of its bounds' pixels.
class DrawingTest : public testing::Test {
protected:
    DrawingTest() : window(new BWindow(BRect(100, 100, 159, 139), "drawing", B_TITLED_WINDOW, 0)) {}
    ~DrawingTest() override {
        window->Lock();
        window->Quit();
    }

    void Add(BView* view) {
        window->Lock();
        window->AddChild(view);
        window->Unlock();
    }
    std::unique_ptr<Picture> Render() {
        auto picture = std::make_unique<Picture>(60, 40);
        cairo_t* context = cairo_create(picture->Surface());
        window->Lock();
        RenderPass::DrawWindow(window, context, BPoint(0, 0));
        window->Unlock();
        cairo_destroy(context);
        return picture;
    }

    BWindow* window;
};

TEST_F(DrawingTest, ViewsFillTheirColourParentFirstClippedToTheirBounds) {
    BView* parent = new BView(BRect(10, 10, 39, 29), "parent", B_FOLLOW_NONE, 0);
    parent->SetViewColor(kRed);
    // Reaches past the parent's right edge: that part is not drawn.
    BView* child = new BView(BRect(20, 5, 49, 14), "child", B_FOLLOW_NONE, 0);
    child->SetViewColor(kBlue);
    parent->AddChild(child);
    Add(parent);

    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect(10, 10, 39, 29));
    EXPECT_EQ(picture->At(15, 25), kRed);
    EXPECT_EQ(picture->Count(BRect(0, 0, 59, 39), kBlue), 10 * 10);
    EXPECT_EQ(picture->At(30, 15), kBlue);
    EXPECT_EQ(picture->At(40, 15), kWhite);
}

struct PrimitiveCase {
    const char* name;
    std::function<void(BView*)> draw;
    BRect ink;  // the pixels touched, edges inclusive
};

void PrintTo(const PrimitiveCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveTest : public DrawingTest, public testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveTest, DrawsOnThePixelsItsCoordinatesName) {
    // The view's origin is at (5, 5) of the window: drawing is in view coordinates.
    Add(new SketchView(BRect(5, 5, 54, 34), [](BView* view) {
        view->SetHighColor(kRed);
        GetParam().draw(view);
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), GetParam().ink);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
    testing::Values(PrimitiveCase{"FillRect", [](BView* v) { v->FillRect(BRect(2, 3, 6, 5)); },
                        BRect(7, 8, 11, 10)},
        PrimitiveCase{
            "StrokeRect", [](BView* v) { v->StrokeRect(BRect(2, 3, 6, 5)); }, BRect(7, 8, 11, 10)},
        PrimitiveCase{"StrokeLine", [](BView* v) { v->StrokeLine(BPoint(1, 1), BPoint(8, 1)); },
            BRect(6, 6, 13, 6)},
        PrimitiveCase{"FillEllipse", [](BView* v) { v->FillEllipse(BRect(10, 10, 20, 16)); },
            BRect(15, 15, 25, 21)},
        PrimitiveCase{"FillTriangle",
            [](BView* v) { v->FillTriangle(BPoint(10, 2), BPoint(4, 12), BPoint(16, 12)); },
            BRect(9, 7, 21, 17)},
        PrimitiveCase{"InvalidRectDrawsNothing", [](BView* v) { v->FillRect(BRect()); }, BRect()}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, StrokeRectLeavesTheInsideAlone) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(kRed);
        view->StrokeRect(BRect(2, 2, 12, 8));
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->Count(BRect(2, 2, 12, 8), kRed), 11 * 7 - 9 * 5);
    EXPECT_EQ(picture->InkBounds(BRect(3, 3, 11, 7), kWhite), BRect());
}

TEST_F(DrawingTest, TextIsAsWideAsStringWidthAndSitsOnItsBaseline) {
    float width = 0;
    font_height height;
    Add(new SketchView(BRect(0, 0, 59, 39), [&](BView* view) {
        width = view->StringWidth("Fill");
        view->GetFontHeight(&height);
        view->DrawString("Fill", BPoint(4, 20));
    }));
    std::unique_ptr<Picture> picture = Render();
    BRect ink = picture->InkBounds(BRect(0, 0, 59, 39), kWhite);
    ASSERT_TRUE(ink.IsValid());
    // Glyphs start at the pen and end within their advance, give or take their bearings.
    EXPECT_NEAR(ink.left, 4, 1);
    EXPECT_NEAR(ink.right + 1, 4 + width, 1.5);
    // Flat-bottomed glyphs without descenders: their bottom row is the baseline row.
    EXPECT_EQ(ink.bottom, 20);
    EXPECT_GE(ink.top, 20 - std::ceil(height.ascent));
}

TEST_F(DrawingTest, StringWidthFollowsTheFontSize) {
    BView view(BRect(0, 0, 10, 10), "text", B_FOLLOW_NONE, 0);
    EXPECT_EQ(view.FontSize(), 10);
    const float small = view.StringWidth("Volume");
    EXPECT_GT(small, view.StringWidth("Vol"));
    view.SetFontSize(20);
    EXPECT_NEAR(view.StringWidth("Volume"), 2 * small, 0.01);
    EXPECT_EQ(view.StringWidth(""), 0);
    EXPECT_EQ(view.StringWidth(nullptr), 0);
    EXPECT_EQ(view.StringWidth("bad \xff byte"), 0);
}

TEST_F(DrawingTest, TextThatIsNotUtf8DrawsNothingAndSpoilsNothingAfterIt) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->DrawString("\xc3\x28", BPoint(2, 10));
        view->SetHighColor(kRed);
        view->FillRect(BRect(30, 30, 31, 31));
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect(30, 30, 31, 31));
}

TEST_F(DrawingTest, DrawingOutsideARenderPassDoesNothing) {
    SketchView* view = new SketchView(BRect(0, 0, 59, 39), [](BView*) {});
    Add(view);
    window->Lock();
    view->SetHighColor(kRed);
    view->FillRect(BRect(0, 0, 59, 39));
    window->Unlock();
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect());
    EXPECT_EQ(view->HighColor(), kRed);
}

}  // namespace
