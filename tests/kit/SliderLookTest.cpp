// What a slider shows beside its bar (hash marks, limit labels, a subclass's text, colours, the
// bar's thickness), its size for them, its position as a fraction, the key increment, and an
// upright slider under the pointer.
#include "Picture.h"
#include "WindowProbes.h"

#include <RenderPass.h>
#include <Slider.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kGreen = {0, 160, 0, 255};

// A slider that shows its value with a unit right of its label.
class PercentSlider : public BSlider {
public:
    PercentSlider(BRect frame, const char* label)
        : BSlider(frame, "percent", label, nullptr, 0, 100) {}
    const char* UpdateText() const override {
        // The text lives in a member because the returned pointer must outlast the call. It holds
        // until the next UpdateText, which rewrites the string, and the member is mutable because
        // this method is const.
        fText = std::to_string(Value()) + "%";
        return fText.c_str();
    }

private:
    mutable std::string fText;
};

// A slider on a never-shown window 150 x 60, drawn into a picture.
class SliderLookTest : public testing::Test {
protected:
    ~SliderLookTest() override {
        // Quit has to be called with the window locked.
        fWindow->Lock();
        fWindow->Quit();
    }

    // Attaches the slider on the first call only, so a test can change it and render again to
    // compare. Drawing happens directly under the window's lock, without the window ever being
    // shown, and the finished picture belongs to the caller.
    std::unique_ptr<Picture> Render(BSlider* slider) {
        fWindow->Lock();
        if (slider->Window() == nullptr)
            fWindow->AddChild(slider);
        // Rectangles include both their edges, so a window from 0 to 150 by 0 to 60 covers 151 x
        // 61 pixels.
        auto picture = std::make_unique<Picture>(151, 61);
        cairo_t* context = cairo_create(picture->Surface());
        RenderPass::DrawWindow(fWindow, context, BPoint(0, 0));
        cairo_destroy(context);
        fWindow->Unlock();
        return picture;
    }
    // Dark (text) pixels in `area`.
    static bool HasText(const Picture& picture, BRect area) {
        // Only the red channel is tested, so a green such as kGreen, with red 0, would pass as
        // text too. Keep `area` clear of the bar and its fill.
        return picture.BoundsWhere(area, [&](int x, int y) { return picture.At(x, y).red < 100; })
            .IsValid();
    }

    BWindow* fWindow = new BWindow(BRect(0, 0, 150, 60), "slider", B_TITLED_WINDOW, 0);
};

// One placement of the marks, with whether they are expected above and below the track.
struct HashCase {
    const char* name;
    hash_mark_location where;
    int32 count;
    bool above;
    bool below;
};

// Found by GoogleTest through argument lookup, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const HashCase& c, std::ostream* out) {
    *out << c.name;
}

class HashMarkTest : public SliderLookTest, public testing::WithParamInterface<HashCase> {};

// Without a label the bar area is rows 0 to 17, its track rows 6 to 11 from x 8 to 142.
TEST_P(HashMarkTest, MarksStandAtEvenStepsOnTheAskedSides) {
    auto* slider = new BSlider(BRect(0, 0, 150, 17), "s", nullptr, nullptr, 0, 100);
    slider->SetValue(100);  // the thumb at the far end, clear of the middle mark
    slider->SetHashMarks(GetParam().where);
    slider->SetHashMarkCount(GetParam().count);
    EXPECT_EQ(slider->HashMarks(), GetParam().where);
    EXPECT_EQ(slider->HashMarkCount(), GetParam().count);
    std::unique_ptr<Picture> picture = Render(slider);
    const rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
    // Three marks spread from 8 to 142 stand at 8, 75 and 142. The last is not probed, because the
    // thumb stands there at value 100.
    for (int x : {8, 75}) {
        // Comparing the match with a flag checks both that an asked mark is drawn and that an
        // unasked one is missing.
        EXPECT_EQ(picture->At(x, 3) == border, GetParam().above) << x;
        EXPECT_EQ(picture->At(x, 14) == border, GetParam().below) << x;
    }
    // Nothing between the marks.
    EXPECT_NE(picture->At(40, 3), border);
    EXPECT_NE(picture->At(40, 14), border);
}

INSTANTIATE_TEST_SUITE_P(Places, HashMarkTest,
    testing::Values(HashCase{"None", B_HASH_MARKS_NONE, 3, false, false},
        HashCase{"Top", B_HASH_MARKS_TOP, 3, true, false},
        HashCase{"Bottom", B_HASH_MARKS_BOTTOM, 3, false, true},
        HashCase{"Both", B_HASH_MARKS_BOTH, 3, true, true},
        HashCase{"TooFewToStep", B_HASH_MARKS_BOTH, 1, false, false}),
    [](const testing::TestParamInfo<HashCase>& info) { return std::string(info.param.name); });

// At value 50 the thumb stands in the middle, near x 75, so x 30 samples the filled part and x 120
// the part beyond the thumb. Row 9 runs through the track at either thickness.
TEST_F(SliderLookTest, TheBarAndItsFillTakeTheirColoursAndThickness) {
    auto* slider = new BSlider(BRect(0, 0, 150, 17), "s", nullptr, nullptr, 0, 100);
    slider->SetValue(50);
    slider->SetBarColor(kRed);
    EXPECT_EQ(slider->BarColor(), kRed);
    rgb_color fill;
    // The fill is in use from the start, in the highlight colour, without a call to UseFillColor.
    EXPECT_TRUE(slider->FillColor(&fill));
    EXPECT_EQ(fill, ui_color(B_CONTROL_HIGHLIGHT_COLOR));
    std::unique_ptr<Picture> picture = Render(slider);
    EXPECT_EQ(picture->At(30, 9), fill);
    EXPECT_EQ(picture->At(120, 9), kRed);

    fWindow->Lock();
    slider->UseFillColor(true, &kGreen);
    fWindow->Unlock();
    EXPECT_EQ(Render(slider)->At(30, 9), kGreen);
    fWindow->Lock();
    slider->UseFillColor(false);
    // With a null pointer the call only answers whether a fill is in use. Once it is off, x 30
    // shows the bar's own colour.
    EXPECT_FALSE(slider->FillColor(nullptr));
    slider->SetBarThickness(12);
    EXPECT_EQ(slider->BarThickness(), 12);
    fWindow->Unlock();
    picture = Render(slider);
    EXPECT_EQ(picture->At(30, 9), kRed);
    // Twelve rows centred in the 18: the border on rows 3 and 14.
    EXPECT_EQ(picture->ColourBounds(BRect(20, 0, 40, 17), kRed), BRect(20, 4, 40, 13));
}

TEST_F(SliderLookTest, LimitLabelsStandUnderTheBarEndsAndAddTheirRow) {
    auto* slider = new BSlider(BRect(0, 0, 150, 17), "s", "Volume", nullptr, 0, 100);
    slider->SetLimitLabels("Low", "High");
    EXPECT_STREQ(slider->MinLimitLabel(), "Low");
    EXPECT_STREQ(slider->MaxLimitLabel(), "High");
    float width = 0;
    float height = 0;
    slider->GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 150);
    // The label's row, the bar area and the limit labels' row add up to 42, which puts the limit
    // labels in the last twelve rows, 30 to 41.
    EXPECT_EQ(height, 12 + 18 + 12);
    // The slider was made only 18 rows high, so it must grow before drawing or the limit labels
    // would fall outside it.
    slider->ResizeToPreferred();
    std::unique_ptr<Picture> picture = Render(slider);
    // Rows 30 to 41: "Low" from the left, "High" ending at the right, nothing between.
    EXPECT_TRUE(HasText(*picture, BRect(0, 30, 30, 41)));
    EXPECT_TRUE(HasText(*picture, BRect(120, 30, 150, 41)));
    EXPECT_FALSE(HasText(*picture, BRect(40, 30, 110, 41)));

    fWindow->Lock();
    // Null labels give their row back: 42 - 12 = 30.
    slider->SetLimitLabels(nullptr, nullptr);
    EXPECT_EQ(slider->MinLimitLabel(), nullptr);
    slider->GetPreferredSize(&width, &height);
    fWindow->Unlock();
    EXPECT_EQ(height, 30);
}

TEST_F(SliderLookTest, UpdateTextStandsAtTheRightOfTheLabelsRowAndFollowsTheValue) {
    auto* slider = new PercentSlider(BRect(0, 0, 150, 29), nullptr);
    slider->SetValue(75);
    float width = 0;
    float height = 0;
    slider->GetPreferredSize(&width, &height);
    EXPECT_EQ(height, 30);  // the text's row even without a label
    std::unique_ptr<Picture> picture = Render(slider);
    // "75%" must leave ink at the right end only; the label is null, so the left of the same row
    // stays empty.
    EXPECT_TRUE(HasText(*picture, BRect(120, 0, 150, 11)));
    EXPECT_FALSE(HasText(*picture, BRect(0, 0, 100, 11)));
}

TEST(SliderPositionTest, PositionIsTheValuesFractionOfTheRange) {
    BSlider slider(BRect(0, 0, 150, 30), "s", nullptr, nullptr, -50, 150);
    slider.SetValue(0);
    EXPECT_FLOAT_EQ(slider.Position(), 0.25f);
    slider.SetPosition(0.5f);
    EXPECT_EQ(slider.Value(), 50);
    slider.SetPosition(2);
    EXPECT_EQ(slider.Value(), 150);
    slider.SetPosition(-1);
    EXPECT_EQ(slider.Value(), -50);
}

TEST(SliderPositionTest, AnUprightSliderPutsItsMinimumAtTheBottom) {
    BSlider slider(BRect(0, 0, 29, 199), "s", nullptr, nullptr, 0, 100, B_VERTICAL);
    EXPECT_EQ(slider.Orientation(), B_VERTICAL);
    // The bar area: 18 wide in the middle, the track from y 8 to 191.
    EXPECT_EQ(slider.BarFrame(), BRect(6, 0, 23, 199));
    EXPECT_EQ(slider.ValueForPoint(BPoint(15, 191)), 0);
    EXPECT_EQ(slider.ValueForPoint(BPoint(15, 8)), 100);
    // Halfway between the track's ends: (8 + 191) / 2 = 99.5.
    EXPECT_EQ(slider.ValueForPoint(BPoint(15, 99.5f)), 50);
    slider.SetValue(100);
    EXPECT_EQ(slider.ThumbPosition(), 8);
    // The thumb is centred on its position: rows 2 to 14 around y 8.
    EXPECT_EQ(slider.ThumbFrame(), BRect(8, 2, 21, 14));
    float width = 0;
    float height = 0;
    slider.GetPreferredSize(&width, &height);
    EXPECT_EQ(width, 30);
    // The preferred length is 150 even though this frame is 199 high.
    EXPECT_EQ(height, 150);
}

// A focused slider on a shown window, moved by keys and the pointer.
class SliderIncrementTest : public DesktopTest {
protected:
    // The base is set up first and torn down last, so the window opens and quits within its
    // lifetime.
    void SetUp() override {
        DesktopTest::SetUp();
        fWindow = new ProbeWindow(BRect(0, 0, 200, 250));
        fSlider = new BSlider(BRect(0, 0, 150, 30), "s", "S", nullptr, 0, 100);
        fUpright = new BSlider(BRect(160, 0, 189, 199), "u", nullptr, nullptr, 0, 100, B_VERTICAL);
        fWindow->AddChild(fSlider);
        fWindow->AddChild(fUpright);
        fMessenger = Shown(fWindow);
    }
    void TearDown() override {
        QuitWindow(fMessenger);
        DesktopTest::TearDown();
    }
    // The window's thread changes the value as it handles input, so reading it needs the lock.
    int32 ValueOf(BSlider* slider) {
        const WindowLock locked(fMessenger);
        return slider->Value();
    }

    ProbeWindow* fWindow = nullptr;
    BSlider* fSlider = nullptr;
    BSlider* fUpright = nullptr;
    BMessenger fMessenger;
};

TEST_F(SliderIncrementTest, ArrowsMoveByTheKeyIncrementUpToTheLimit) {
    {
        const WindowLock locked(fMessenger);
        // With steps of 30 from 50, the first key reaches 80, the second would pass the range at
        // 110 and stops at 100, and the last goes back to 70. The increment is not shortened to
        // make up for the clamped step.
        fSlider->SetKeyIncrementValue(30);
        EXPECT_EQ(fSlider->KeyIncrementValue(), 30);
        fSlider->SetValue(50);
        fSlider->MakeFocus(true);
    }
    ASSERT_EQ(desktop.PressKey("\x1d"), B_OK);
    Wait(fMessenger);
    EXPECT_EQ(ValueOf(fSlider), 80);
    ASSERT_EQ(desktop.PressKey("\x1d"), B_OK);
    Wait(fMessenger);
    EXPECT_EQ(ValueOf(fSlider), 100);
    ASSERT_EQ(desktop.PressKey("\x1f"), B_OK);
    Wait(fMessenger);
    EXPECT_EQ(ValueOf(fSlider), 70);
}

TEST_F(SliderIncrementTest, AnUprightThumbFollowsThePointerUpAndDown) {
    // The upright slider starts at x 160 and y 0, so x 175 is its column 15 and y is the same in
    // both. The press alone, at the track's lower end, already sets the value.
    PressAt(BPoint(175, 191), fMessenger);
    EXPECT_EQ(ValueOf(fUpright), 0);
    desktop.MoveMouse(BPoint(175, 8));
    Wait(fMessenger);
    EXPECT_EQ(ValueOf(fUpright), 100);
    // The release lies away from the last move, so reading 50 shows that the release point counts
    // as well.
    ReleaseAt(BPoint(175, 99.5f), fMessenger);
    EXPECT_EQ(ValueOf(fUpright), 50);
}

}  // namespace
