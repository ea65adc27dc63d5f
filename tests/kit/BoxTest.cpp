// A box: its border in each style, its label over the top edge, and the views it holds.
#include "Picture.h"

#include <Box.h>
#include <RenderPass.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kPanel = {216, 216, 216, 255};
const rgb_color kRed = {255, 0, 0, 255};

// The text's pixels: darker than any border.
BRect DarkBounds(const Picture& picture) {
    return picture.BoundsWhere(
        BRect(0, 0, 99, 69), [&](int x, int y) { return picture.At(x, y).red < 100; });
}

// A box at (10, 10, 89, 59) on a grey panel of a never-shown window, drawn into a picture.
class BoxTest : public testing::Test {
protected:
    BoxTest() {
        fPanel->SetViewColor(kPanel);
        fPanel->AddChild(fBox);
        fWindow->Lock();
        fWindow->AddChild(fPanel);
    }
    ~BoxTest() override { fWindow->Quit(); }

    std::unique_ptr<Picture> Render() {
        auto picture = std::make_unique<Picture>(100, 70);
        cairo_t* context = cairo_create(picture->Surface());
        RenderPass::DrawWindow(fWindow, context, BPoint(0, 0));
        cairo_destroy(context);
        return picture;
    }

    BWindow* fWindow = new BWindow(BRect(0, 0, 99, 69), "box", B_TITLED_WINDOW, 0);
    BView* fPanel = new BView(BRect(0, 0, 99, 69), "panel", B_FOLLOW_ALL, 0);
    BBox* fBox = new BBox(BRect(10, 10, 89, 59), "box");
};

struct BorderCase {
    const char* name;
    border_style border;
    BRect light;   // where the white line is, if any
    BRect shadow;  // where the shadow line is, if any
};

class BorderTest : public BoxTest, public testing::WithParamInterface<BorderCase> {};

TEST_P(BorderTest, EachStyleDrawsItsLinesOnTheBoxEdges) {
    fBox->SetBorder(GetParam().border);
    EXPECT_EQ(fBox->Border(), GetParam().border);
    std::unique_ptr<Picture> picture = Render();
    const BRect all(0, 0, 99, 69);
    EXPECT_EQ(picture->ColourBounds(all, kWhite), GetParam().light);
    // The box takes the panel's colour; the shadow is the only other colour there.
    const BRect shadow = picture->BoundsWhere(all, [&](int x, int y) {
        return picture->At(x, y) != kPanel && picture->At(x, y) != kWhite;
    });
    EXPECT_EQ(shadow, GetParam().shadow);
    EXPECT_EQ(picture->At(50, 35), kPanel);
}

INSTANTIATE_TEST_SUITE_P(Borders, BorderTest,
    testing::Values(BorderCase{"Fancy", B_FANCY_BORDER, BRect(11, 11, 89, 59), BRect(10, 10, 88, 58)},
        BorderCase{"Plain", B_PLAIN_BORDER, BRect(), BRect(10, 10, 89, 59)},
        BorderCase{"None", B_NO_BORDER, BRect(), BRect()}),
    [](const testing::TestParamInfo<BorderCase>& info) { return std::string(info.param.name); });

TEST_F(BoxTest, ALabelCutsTheTopEdgeWhichRunsThroughItsMiddle) {
    fBox->SetBorder(B_PLAIN_BORDER);
    fBox->SetLabel("Sound");
    EXPECT_STREQ(fBox->Label(), "Sound");
    std::unique_ptr<Picture> picture = Render();
    const BRect label = DarkBounds(*picture);
    ASSERT_TRUE(label.IsValid());
    EXPECT_GE(label.left, 20);
    // In the box's first 12 rows (its font's line), over the edge.
    EXPECT_GE(label.top, 10);
    EXPECT_LE(label.bottom, 21);
    // The top edge, six rows down: left of the label, and again after it, but not behind it.
    const rgb_color edge = picture->At(10, 30);
    EXPECT_EQ(picture->At(15, 16), edge);
    EXPECT_EQ(picture->At(85, 16), edge);
    EXPECT_NE(picture->At(label.left + 2, 16), edge);
    EXPECT_EQ(picture->At(15, 12), kPanel);

    fBox->SetLabel(static_cast<const char*>(nullptr));
    EXPECT_EQ(fBox->Label(), nullptr);
    EXPECT_FALSE(DarkBounds(*Render()).IsValid());
}

// Inside the border's lines and below the label, in the box's 80 by 50 bounds.
TEST_F(BoxTest, TheInnerFrameLeavesOutTheBorderAndTheLabel) {
    struct Case {
        border_style border;
        BRect inner;
    };
    for (const Case& c : {Case{B_NO_BORDER, BRect(0, 0, 79, 49)},
             Case{B_PLAIN_BORDER, BRect(1, 1, 78, 48)},
             Case{B_FANCY_BORDER, BRect(2, 2, 77, 47)}}) {
        fBox->SetBorder(c.border);
        EXPECT_EQ(fBox->InnerFrame(), c.inner) << c.border;
    }
    font_height height;
    fBox->GetFontHeight(&height);
    fBox->SetLabel("Text");
    EXPECT_EQ(fBox->InnerFrame(), BRect(2, std::ceil(height.ascent + height.descent), 77, 47));
    fBox->SetLabel(new BView(BRect(0, 0, 19, 29), "label", B_FOLLOW_NONE, 0));
    EXPECT_EQ(fBox->InnerFrame(), BRect(2, 30, 77, 47));
}

TEST_F(BoxTest, ItHoldsChildrenAndALabelViewAtTheLabelsPlace) {
    BView* inside = new BView(BRect(20, 20, 29, 29), "inside", B_FOLLOW_NONE, 0);
    inside->SetViewColor(kRed);
    fBox->AddChild(inside);
    BView* label = new BView(BRect(0, 0, 19, 9), "label", B_FOLLOW_NONE, 0);
    EXPECT_EQ(fBox->SetLabel(label), B_OK);
    EXPECT_EQ(fBox->LabelView(), label);
    EXPECT_EQ(label->Parent(), fBox);
    EXPECT_EQ(label->Frame(), BRect(10, 0, 29, 9));
    EXPECT_EQ(fBox->Label(), nullptr);
    EXPECT_EQ(fWindow->FindView("inside"), inside);

    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->ColourBounds(BRect(0, 0, 99, 69), kRed), BRect(30, 30, 39, 39));
    // The top edge runs through the label view's middle: the groove's shadow on row 5 of the
    // box, its light line under it.
    EXPECT_EQ(picture->At(15, 14), kPanel);
    EXPECT_EQ(picture->At(15, 15), picture->At(10, 30));
    EXPECT_EQ(picture->At(15, 16), kWhite);

    fBox->SetLabel("Text");
    EXPECT_EQ(fBox->LabelView(), nullptr);
    EXPECT_EQ(fWindow->FindView("label"), nullptr);
}

}  // namespace
