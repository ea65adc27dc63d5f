// Views drawing through a render pass: parent first, clipped, in window coordinates, each
// primitive on the pixels its rectangle or points name, text as wide as StringWidth says.
#include "Picture.h"

#include <Bitmap.h>
#include <Polygon.h>
#include <RenderPass.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

// Puts views in a window that is never shown, renders that window into a 60 by 40 pixel picture
// and checks which pixels changed colour. A test hands its views to Add, calls Render, which runs
// their drawing hooks, and then queries the returned picture. Sketches run during Render, so
// values they write into captured locals can be read only after it returns. The tests count a
// pixel that is not kWhite as ink. Two parameterized suites reuse the same fixture for tables of
// primitives and of drawing modes.
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};

// A view whose Draw runs a test's drawing calls.
class SketchView : public BView {
public:
    // B_WILL_DRAW is what makes the kit call Draw; without it the sketch would not run. A sketch
    // that captures locals by reference relies on Render being called while those locals are
    // alive.
    SketchView(BRect frame, std::function<void(BView*)> sketch)
        : BView(frame, "sketch", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
          fSketch(std::move(sketch)) {}
    // The update rectangle is ignored: every call repeats the whole sketch.
    void Draw(BRect) override { fSketch(this); }

private:
    std::function<void(BView*)> fSketch;
};

// A window that is never shown, drawn into a picture of its bounds' pixels.
class DrawingTest : public testing::Test {
protected:
    // BRect edges are inclusive, so 100 to 159 is 60 columns and 100 to 139 is 40 rows. Render's
    // picture size and the BRect(0, 0, 59, 39) used throughout the tests must change along with
    // this frame.
    DrawingTest() : window(new BWindow(BRect(100, 100, 159, 139), "drawing", B_TITLED_WINDOW, 0)) {}
    ~DrawingTest() override {
        // Quit has to be called with the lock held. It destroys the window and the views still
        // attached to it, so no Unlock follows and tests do not delete views they added.
        window->Lock();
        window->Quit();
    }

    // The window owns the view from here on. A test that wants it back must detach it first, as
    // the overlay test does.
    void Add(BView* view) {
        window->Lock();
        window->AddChild(view);
        window->Unlock();
    }
    std::unique_ptr<Picture> Render() {
        auto picture = std::make_unique<Picture>(60, 40);
        cairo_t* context = cairo_create(picture->Surface());
        window->Lock();
        // The origin (0, 0) makes window coordinates equal picture pixels, although the window's
        // frame starts at (100, 100) on the screen. The lock keeps the view tree unchanged while
        // it is walked.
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
    // If the child's part beyond the parent were drawn, this box would reach column 59 instead of
    // 39.
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect(10, 10, 39, 29));
    EXPECT_EQ(picture->At(15, 25), kRed);
    // The child's frame is in the parent's coordinates: (20, 5) becomes (30, 15) in the window.
    // Its 30 columns are cut at the parent's edge, column 39, which leaves columns 30 to 39 and
    // rows 15 to 24.
    EXPECT_EQ(picture->Count(BRect(0, 0, 59, 39), kBlue), 10 * 10);
    EXPECT_EQ(picture->At(30, 15), kBlue);
    EXPECT_EQ(picture->At(40, 15), kWhite);
}

// A view that draws under its children in Draw and over them in DrawAfterChildren.
class OverlayView : public BView {
public:
    OverlayView(BRect frame, uint32 flags) : BView(frame, "overlay", B_FOLLOW_NONE, flags) {}
    void Draw(BRect) override {
        SetHighColor(kRed);
        FillRect(Bounds());
    }
    // Draws in the same red as Draw, so the line can be told apart only where a child of another
    // colour lies beneath it.
    void DrawAfterChildren(BRect) override {
        SetHighColor(kRed);
        StrokeLine(BPoint(0, 5), BPoint(29, 5));
    }
};

TEST_F(DrawingTest, DrawOnChildrenDrawsAfterTheChildrenOverThem) {
    for (const uint32 flags : {uint32(B_WILL_DRAW), uint32(B_WILL_DRAW | B_DRAW_ON_CHILDREN)}) {
        BView* parent = new OverlayView(BRect(10, 10, 39, 29), flags);
        // Covers the full width but only rows 0 to 9 of the parent's 20, so row 5 crosses the
        // child and the lower half still shows what Draw painted.
        BView* child = new BView(BRect(0, 0, 29, 9), "child", B_FOLLOW_NONE, 0);
        child->SetViewColor(kBlue);
        parent->AddChild(child);
        Add(parent);
        std::unique_ptr<Picture> picture = Render();
        // Row 5 of the parent is row 15 of the window, across the child.
        EXPECT_EQ(picture->Count(BRect(10, 15, 39, 15), kRed),
            (flags & B_DRAW_ON_CHILDREN) != 0 ? 30 : 0);
        // Row 12 is inside the child but off the line, so it stays blue with either flag.
        EXPECT_EQ(picture->At(20, 12), kBlue);
        EXPECT_EQ(picture->At(20, 25), kRed);
        window->Lock();
        // Both rounds share one window, so the old parent has to leave it before the next is
        // added. Once detached it belongs to the test again, and deleting it deletes its child
        // too.
        parent->RemoveSelf();
        window->Unlock();
        delete parent;
    }
}

// The coordinates in draw are the view's and those in ink the window's, 5 more each way:
// FillRect(2, 3, 6, 5) inks (7, 8, 11, 10). An invalid BRect() as ink means nothing may be drawn.
struct PrimitiveCase {
    const char* name;
    std::function<void(BView*)> draw;
    BRect ink;  // the pixels touched, edges inclusive
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// PrimitiveCase. Without it, failures would show the case as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out) {
    *out << c.name;
}

class PrimitiveTest : public DrawingTest, public testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveTest, DrawsOnThePixelsItsCoordinatesName) {
    // The view's origin is at (5, 5) of the window: drawing is in view coordinates.
    Add(new SketchView(BRect(5, 5, 54, 34), [](BView* view) {
        // Set before the case runs, so a case needs to pick a colour only when it wants another
        // one.
        view->SetHighColor(kRed);
        GetParam().draw(view);
    }));
    std::unique_ptr<Picture> picture = Render();
    // Compares only the box around the ink; any colour but white counts towards it.
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), GetParam().ink);
}

// The last argument turns each name into part of a test name, so names must be unique and made of
// letters, digits or underscores. Angles run counterclockwise from the right: StrokeArcLowerHalf
// starts at 180 degrees in a box centred on (20, 15) and so covers rows 15 to 25, which are 20 to
// 30 in the window.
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
        PrimitiveCase{"InvalidRectDrawsNothing", [](BView* v) { v->FillRect(BRect()); }, BRect()},
        PrimitiveCase{"StrokeLineFromThePen",
            [](BView* v) {
                // The one-point StrokeLine starts at the pen, giving column 2, rows 4 to 9.
                v->MovePenTo(2, 4);
                v->StrokeLine(BPoint(2, 9));
            },
            BRect(7, 9, 7, 14)},
        PrimitiveCase{"PenSizeWidensAStroke",
            [](BView* v) {
                // A pen of 3 adds one pixel on every side: row 10 becomes rows 9 to 11, and
                // columns 2 to 12 become 1 to 13.
                v->SetPenSize(3);
                v->StrokeLine(BPoint(2, 10), BPoint(12, 10));
            },
            BRect(6, 14, 18, 16)},
        PrimitiveCase{"FillRoundRect",
            [](BView* v) { v->FillRoundRect(BRect(2, 3, 20, 13), 4, 4); }, BRect(7, 8, 25, 18)},
        PrimitiveCase{"StrokeRoundRect",
            [](BView* v) { v->StrokeRoundRect(BRect(2, 3, 20, 13), 4, 4); }, BRect(7, 8, 25, 18)},
        // A quarter from 0 degrees counterclockwise: the top-right quarter of the ellipse.
        PrimitiveCase{"FillArcQuarter", [](BView* v) { v->FillArc(BPoint(20, 20), 10, 10, 0, 90); },
            BRect(25, 15, 35, 25)},
        PrimitiveCase{"StrokeArcLowerHalf",
            [](BView* v) { v->StrokeArc(BRect(10, 5, 30, 25), 180, 180); }, BRect(15, 20, 35, 30)},
        PrimitiveCase{"FillPolygon",
            [](BView* v) {
                const BPoint points[] = {BPoint(2, 2), BPoint(12, 2), BPoint(12, 8), BPoint(2, 8)};
                v->FillPolygon(points, 4);
            },
            BRect(7, 7, 17, 13)},
        PrimitiveCase{"StrokeOpenPolygon",
            [](BView* v) {
                const BPoint points[] = {BPoint(2, 2), BPoint(12, 2), BPoint(12, 8)};
                BPolygon polygon(points, 3);
                v->StrokePolygon(&polygon, false);
            },
            BRect(7, 7, 17, 13)},
        PrimitiveCase{"LineArray",
            [](BView* v) {
                // Only two lines are announced. If the third were drawn, the ink would reach
                // window row 25 instead of ending at row 8.
                v->BeginLineArray(2);
                v->AddLine(BPoint(1, 1), BPoint(5, 1), kRed);
                v->AddLine(BPoint(1, 3), BPoint(5, 3), kBlue);
                v->AddLine(BPoint(1, 20), BPoint(5, 20), kBlue);  // past the count: left out
                v->EndLineArray();
            },
            BRect(6, 6, 10, 8)}),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, StrokeRectLeavesTheInsideAlone) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(kRed);
        view->StrokeRect(BRect(2, 2, 12, 8));
    }));
    std::unique_ptr<Picture> picture = Render();
    // The outline is the 11 by 7 rectangle less its 9 by 5 inside: 77 - 45 = 32 pixels.
    EXPECT_EQ(picture->Count(BRect(2, 2, 12, 8), kRed), 11 * 7 - 9 * 5);
    EXPECT_EQ(picture->InkBounds(BRect(3, 3, 11, 7), kWhite), BRect());
}

TEST_F(DrawingTest, TextIsAsWideAsStringWidthAndSitsOnItsBaseline) {
    float width = 0;
    font_height height;
    Add(new SketchView(BRect(0, 0, 59, 39), [&](BView* view) {
        // Measured inside the sketch, so the width comes from the same view and font state that
        // draw the text.
        width = view->StringWidth("Fill");
        view->GetFontHeight(&height);
        view->DrawString("Fill", BPoint(4, 20));
    }));
    std::unique_ptr<Picture> picture = Render();
    BRect ink = picture->InkBounds(BRect(0, 0, 59, 39), kWhite);
    // Stops here when nothing was drawn, since the edges of an invalid rectangle mean nothing to
    // the checks below.
    ASSERT_TRUE(ink.IsValid());
    // Glyphs start at the pen and end within their advance, give or take their bearings.
    EXPECT_NEAR(ink.left, 4, 1);
    // ink.right is the last inked column, so one is added to get the edge that a width reaches.
    EXPECT_NEAR(ink.right + 1, 4 + width, 1.5);
    // Flat-bottomed glyphs without descenders: their bottom row is the baseline row.
    EXPECT_EQ(ink.bottom, 20);
    // The ascent may be fractional, so it is rounded up to whole rows.
    EXPECT_GE(ink.top, 20 - std::ceil(height.ascent));
}

TEST_F(DrawingTest, StringWidthFollowsTheFontSize) {
    // Never attached to a window: measuring text needs neither a window nor a render pass.
    BView view(BRect(0, 0, 10, 10), "text", B_FOLLOW_NONE, 0);
    EXPECT_EQ(view.FontSize(), 10);
    const float small = view.StringWidth("Volume");
    EXPECT_GT(small, view.StringWidth("Vol"));
    view.SetFontSize(20);
    // The narrow tolerance requires widths to scale with the size, without rounding each glyph to
    // whole pixels.
    EXPECT_NEAR(view.StringWidth("Volume"), 2 * small, 0.01);
    EXPECT_EQ(view.StringWidth(""), 0);
    EXPECT_EQ(view.StringWidth(nullptr), 0);
    // The byte 0xff cannot occur in UTF-8, and one such byte makes the whole string measure 0, not
    // just its own part.
    EXPECT_EQ(view.StringWidth("bad \xff byte"), 0);
}

TEST_F(DrawingTest, TextThatIsNotUtf8DrawsNothingAndSpoilsNothingAfterIt) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        // 0xc3 opens a two-byte sequence, but 0x28 is no continuation byte. A cairo context given
        // such text keeps the error and ignores later drawing, so the rectangle below appears only
        // if the text never reaches cairo or its error is kept apart.
        view->DrawString("\xc3\x28", BPoint(2, 10));
        view->SetHighColor(kRed);
        view->FillRect(BRect(30, 30, 31, 31));
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect(30, 30, 31, 31));
}

TEST_F(DrawingTest, DrawingOutsideARenderPassDoesNothing) {
    // The empty sketch leaves the later Render with nothing to paint, so any ink would come from
    // the FillRect made outside the pass.
    SketchView* view = new SketchView(BRect(0, 0, 59, 39), [](BView*) {});
    Add(view);
    window->Lock();
    view->SetHighColor(kRed);
    view->FillRect(BRect(0, 0, 59, 39));
    window->Unlock();
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->InkBounds(BRect(0, 0, 59, 39), kWhite), BRect());
    // Only the painting is dropped; state set outside a pass stays with the view.
    EXPECT_EQ(view->HighColor(), kRed);
}

TEST_F(DrawingTest, TextDrawnAtThePenMovesItByItsAdvance) {
    float width = 0;
    BPoint after;
    BPoint joined;
    Add(new SketchView(BRect(0, 0, 59, 39), [&](BView* view) {
        width = view->StringWidth("ab");
        view->MovePenTo(3, 15);
        // Without a point the string starts at the pen and leaves the pen at its end, so the next
        // two calls continue the same line.
        view->DrawString("ab");
        after = view->PenLocation();
        view->DrawString("cd");
        view->DrawChar('e');
        joined = view->PenLocation();
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_FLOAT_EQ(after.x, 3 + width);
    EXPECT_EQ(after.y, 15);
    BView measure(BRect(0, 0, 1, 1), "measure", B_FOLLOW_NONE, 0);
    // Three separate draws must add up to the width of the whole string, so no rounding may build
    // up between them.
    EXPECT_NEAR(joined.x, 3 + measure.StringWidth("abcde"), 0.01);
    EXPECT_NEAR(picture->InkBounds(BRect(0, 0, 59, 39), kWhite).right + 1, joined.x, 1.5);
}

TEST_F(DrawingTest, PatternsDrawTheirSetBitsHighAndTheirClearBitsLow) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(kRed);
        view->SetLowColor(kBlue);
        // The pattern is an 8 by 8 checkerboard, so this square holds one full tile: 32 set bits
        // and 32 clear ones.
        view->FillRect(BRect(0, 0, 7, 7), B_MIXED_COLORS);
        // A pattern with no set bits, so all 4 by 4 pixels take the low colour.
        view->FillRect(BRect(10, 0, 13, 3), B_SOLID_LOW);
    }));
    std::unique_ptr<Picture> picture = Render();
    // The checker starts with its set bit at the view's first pixel.
    EXPECT_EQ(picture->At(0, 0), kRed);
    EXPECT_EQ(picture->At(1, 0), kBlue);
    EXPECT_EQ(picture->At(0, 1), kBlue);
    EXPECT_EQ(picture->Count(BRect(0, 0, 7, 7), kRed), 32);
    EXPECT_EQ(picture->Count(BRect(10, 0, 13, 3), kBlue), 16);
}

struct ModeCase {
    const char* name;
    drawing_mode mode;
    rgb_color expected;  // a high (40, 100, 200) rectangle on (200, 100, 50)
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawingModeTest : public DrawingTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(DrawingModeTest, MeetsThePixelsThereAsTheModeSays) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(200, 100, 50);
        view->FillRect(BRect(0, 0, 59, 39));
        // Set after the background is painted, so only the second rectangle meets existing pixels
        // in the tested mode.
        view->SetDrawingMode(GetParam().mode);
        view->SetHighColor(40, 100, 200);
        // Differs from the other two colours so that Erase, which paints the low colour, can be
        // recognised.
        view->SetLowColor(10, 20, 30);
        view->FillRect(BRect(10, 10, 20, 20));
    }));
    std::unique_ptr<Picture> picture = Render();
    const rgb_color got = picture->At(15, 15);
    const rgb_color want = GetParam().expected;
    // One step of slack per channel allows for rounding in the blending.
    EXPECT_NEAR(got.red, want.red, 1);
    EXPECT_NEAR(got.green, want.green, 1);
    EXPECT_NEAR(got.blue, want.blue, 1);
    EXPECT_EQ(picture->At(5, 5), (rgb_color{200, 100, 50, 255}));
}

// Each channel is worked out by itself. Invert gives 255 - 200 = 55 for red. Subtract takes the
// high colour from what is there and stops at 0: 200 - 40 = 160, but 50 - 200 gives 0. Blend is
// the average, (200 + 40) / 2 = 120.
INSTANTIATE_TEST_SUITE_P(Modes, DrawingModeTest,
    testing::Values(ModeCase{"Copy", B_OP_COPY, {40, 100, 200, 255}},
        ModeCase{"Over", B_OP_OVER, {40, 100, 200, 255}},
        ModeCase{"Erase", B_OP_ERASE, {10, 20, 30, 255}},
        ModeCase{"Invert", B_OP_INVERT, {55, 155, 205, 255}},
        ModeCase{"Add", B_OP_ADD, {240, 200, 250, 255}},
        ModeCase{"Subtract", B_OP_SUBTRACT, {160, 0, 0, 255}},
        ModeCase{"Blend", B_OP_BLEND, {120, 100, 125, 255}},
        ModeCase{"Min", B_OP_MIN, {40, 100, 50, 255}},
        ModeCase{"Max", B_OP_MAX, {200, 100, 200, 255}}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, OverLeavesAPatternsClearBitsAlone) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(kBlue);
        view->FillRect(BRect(0, 0, 7, 7));
        // In this mode clear bits leave the pixels as they are, so the blue square shows through
        // half of the checkerboard instead of the low colour.
        view->SetDrawingMode(B_OP_OVER);
        view->SetHighColor(kRed);
        view->FillRect(BRect(0, 0, 7, 7), B_MIXED_COLORS);
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->Count(BRect(0, 0, 7, 7), kRed), 32);
    EXPECT_EQ(picture->Count(BRect(0, 0, 7, 7), kBlue), 32);
}

TEST_F(DrawingTest, PushedStateComesBackWithPopState) {
    Add(new SketchView(BRect(0, 0, 59, 39), [](BView* view) {
        view->SetHighColor(kRed);
        view->PushState();
        view->SetHighColor(kBlue);
        view->SetPenSize(4);
        view->MovePenTo(30, 30);
        view->PopState();
        // These expectations run during Render, right after PopState; 1 and (0, 0) are the values
        // the view had before PushState.
        EXPECT_EQ(view->PenSize(), 1);
        EXPECT_EQ(view->PenLocation(), BPoint(0, 0));
        view->FillRect(BRect(0, 0, 1, 1));
    }));
    std::unique_ptr<Picture> picture = Render();
    // The 2 by 2 square is red only if the high colour was restored too.
    EXPECT_EQ(picture->Count(BRect(0, 0, 59, 39), kRed), 4);
}

TEST_F(DrawingTest, BitmapsDrawTheirPixelsScaledFromThePartAskedFor) {
    BBitmap bitmap(BRect(0, 0, 3, 1), B_RGB32);
    ASSERT_EQ(bitmap.InitCheck(), B_OK);
    // Four pixels of four bytes with no padding, so the loop below can treat both rows as eight
    // consecutive pixels.
    EXPECT_EQ(bitmap.BytesPerRow(), 16);
    // Blue, green, red, unused: the left half red, the right half blue.
    auto* bits = static_cast<uint8*>(bitmap.Bits());
    for (int pixel = 0; pixel < 8; pixel++) {
        // pixel % 4 is the column: pixel 5 is column 1 of the second row and so belongs to the red
        // half.
        const bool left = pixel % 4 < 2;
        bits[4 * pixel] = left ? 0 : 255;
        bits[4 * pixel + 2] = left ? 255 : 0;
    }
    Add(new SketchView(BRect(0, 0, 59, 39), [&](BView* view) {
        view->DrawBitmap(&bitmap, BPoint(2, 2));
        // Doubles the whole bitmap both ways, 4 by 2 pixels onto 8 by 4, so each half becomes four
        // columns wide.
        view->DrawBitmap(&bitmap, BRect(0, 0, 3, 1), BRect(20, 20, 27, 23));
        // Takes only columns 2 and 3, the blue half, at their own size; red here would mean the
        // source rectangle was ignored.
        view->DrawBitmap(&bitmap, BRect(2, 0, 3, 1), BRect(40, 20, 41, 21));
    }));
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->ColourBounds(BRect(0, 0, 15, 15), kRed), BRect(2, 2, 3, 3));
    EXPECT_EQ(picture->ColourBounds(BRect(0, 0, 15, 15), kBlue), BRect(4, 2, 5, 3));
    // The colours must meet exactly between columns 23 and 24, so scaling may not mix neighbouring
    // pixels.
    EXPECT_EQ(picture->ColourBounds(BRect(16, 16, 35, 35), kRed), BRect(20, 20, 23, 23));
    EXPECT_EQ(picture->ColourBounds(BRect(16, 16, 35, 35), kBlue), BRect(24, 20, 27, 23));
    EXPECT_EQ(picture->InkBounds(BRect(36, 16, 59, 39), kWhite), BRect(40, 20, 41, 21));
    EXPECT_EQ(picture->At(40, 20), kBlue);
}

TEST_F(DrawingTest, AScrolledViewDrawsAndPlacesItsChildrenFromItsNewOrigin) {
    SketchView* view = new SketchView(BRect(10, 10, 49, 29), [](BView* v) {
        v->SetHighColor(kRed);
        // Row 20 lies just below the unscrolled bounds, which end at row 19, so this square shows
        // only because of the scroll.
        v->FillRect(BRect(20, 20, 21, 21));
    });
    BView* child = new BView(BRect(30, 5, 31, 6), "child", B_FOLLOW_NONE, 0);
    child->SetViewColor(kBlue);
    view->AddChild(child);
    Add(view);
    window->Lock();
    // Moves the bounds' origin to (10, 15) while the frame stays where it is in the window.
    view->ScrollBy(10, 15);
    EXPECT_EQ(view->Bounds(), BRect(10, 15, 49, 34));
    EXPECT_EQ(view->ConvertToParent(BPoint(10, 15)), BPoint(10, 10));
    // The window's (30, 15) is the view's (30, 20) after the scroll, which is clear of the child
    // at rows 5 and 6.
    EXPECT_EQ(window->FindView(BPoint(30, 15)), view);
    window->Unlock();
    std::unique_ptr<Picture> picture = Render();
    // (20, 20) of the view stands 10 right and 5 down of its frame's left-top.
    EXPECT_EQ(picture->ColourBounds(BRect(0, 0, 59, 39), kRed), BRect(20, 15, 21, 16));
    // The child at (30, 5) is above the scrolled view's top and not drawn.
    EXPECT_EQ(picture->Count(BRect(0, 0, 59, 39), kBlue), 0);
}

}  // namespace
