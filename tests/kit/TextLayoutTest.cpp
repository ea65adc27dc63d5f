// Where a text control puts its label, its box and its text: the divider, the alignments, and a
// text longer than the box scrolled to keep the cursor in sight; and a string view's alignment.
#include "Picture.h"
#include "WindowProbes.h"

#include <RenderPass.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const rgb_color kWhite = {255, 255, 255, 255};

// A text control across a never-shown window's 200 x 18 units, drawn into a picture.
class TextFieldLayoutTest : public testing::Test {
protected:
    TextFieldLayoutTest() {
        fWindow->Lock();
        fWindow->AddChild(fField);
    }
    ~TextFieldLayoutTest() override { fWindow->Quit(); }

    std::unique_ptr<Picture> Render() {
        auto picture = std::make_unique<Picture>(200, 18);
        cairo_t* context = cairo_create(picture->Surface());
        RenderPass::DrawWindow(fWindow, context, BPoint(0, 0));
        cairo_destroy(context);
        return picture;
    }
    // The text's dark pixels within columns `left` to `right`.
    static BRect Ink(const Picture& picture, float left, float right) {
        return picture.BoundsWhere(BRect(left, 2, right, 15),
            [&](int x, int y) { return picture.At(x, y).red < 120; });
    }

    BWindow* fWindow = new BWindow(BRect(0, 0, 199, 17), "field", B_TITLED_WINDOW, 0);
    BTextControl* fField =
        new BTextControl(BRect(0, 0, 199, 17), "field", "Name", "Text", nullptr);
};

TEST_F(TextFieldLayoutTest, SetDividerMovesTheBoxWhereverTheLabelEnds) {
    EXPECT_EQ(fField->Divider(), std::ceil(fField->StringWidth("Name")) + 5);
    fField->SetDivider(80);
    EXPECT_EQ(fField->Divider(), 80);
    std::unique_ptr<Picture> picture = Render();
    EXPECT_EQ(picture->At(80, 9), ui_color(B_CONTROL_BORDER_COLOR));
    EXPECT_EQ(picture->At(79, 9), kWhite);
    // The text starts 3 units into the box.
    EXPECT_GE(Ink(*picture, 81, 198).left, 83);
    EXPECT_LE(Ink(*picture, 81, 198).left, 85);
}

struct AlignmentCase {
    const char* name;
    alignment label;
    alignment text;
    float labelInk;  // where the label's ink starts or ends, by its alignment
    float textInk;   // the same for the text
};

void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << c.name;
}

class TextFieldAlignmentTest : public TextFieldLayoutTest,
                               public testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextFieldAlignmentTest, LabelAndTextStandAsAligned) {
    const AlignmentCase& c = GetParam();
    fField->SetDivider(80);
    fField->SetAlignment(c.label, c.text);
    alignment label = B_ALIGN_CENTER;
    alignment text = B_ALIGN_CENTER;
    fField->GetAlignment(&label, &text);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(text, c.text);
    std::unique_ptr<Picture> picture = Render();
    const BRect labelInk = Ink(*picture, 0, 79);
    const BRect textInk = Ink(*picture, 81, 198);
    // Left: where the ink starts; right: where it ends; centre: its middle.
    auto edge = [](alignment where, BRect ink) {
        return where == B_ALIGN_LEFT    ? ink.left
               : where == B_ALIGN_RIGHT ? ink.right
                                        : std::round((ink.left + ink.right) / 2);
    };
    EXPECT_NEAR(edge(c.label, labelInk), c.labelInk, 2);
    EXPECT_NEAR(edge(c.text, textInk), c.textInk, 2);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextFieldAlignmentTest,
    testing::Values(AlignmentCase{"Left", B_ALIGN_LEFT, B_ALIGN_LEFT, 0, 83},
        // The label's room ends 5 before the divider; the text's 3 inside the box's right edge.
        AlignmentCase{"Right", B_ALIGN_RIGHT, B_ALIGN_RIGHT, 74, 196},
        AlignmentCase{"Centre", B_ALIGN_CENTER, B_ALIGN_CENTER, 37, 140}),
    [](const testing::TestParamInfo<AlignmentCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(TextFieldLayoutTest, AStringViewStandsItsTextAsAligned) {
    fWindow->RemoveChild(fField);
    delete fField;
    auto* view = new BStringView(BRect(0, 0, 199, 17), "caption", "Caption");
    fWindow->AddChild(view);
    EXPECT_EQ(view->Alignment(), B_ALIGN_LEFT);
    EXPECT_LE(Ink(*Render(), 0, 199).left, 1);
    view->SetAlignment(B_ALIGN_RIGHT);
    EXPECT_EQ(view->Alignment(), B_ALIGN_RIGHT);
    EXPECT_GE(Ink(*Render(), 0, 199).right, 196);
    view->SetAlignment(B_ALIGN_CENTER);
    const BRect ink = Ink(*Render(), 0, 199);
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 2);
}

using TextFieldScrollTest = DesktopTest;

TEST_F(TextFieldScrollTest, TypingPastTheBoxScrollsItAndHomeScrollsBack) {
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    auto* field = new BTextControl(BRect(10, 10, 90, 10), "field", nullptr, "", nullptr);
    window->AddChild(field);
    const BMessenger messenger = Shown(window);
    {
        const WindowLock locked(messenger);
        field->MakeFocus(true);
    }
    const std::string typed = "abcdefghijklmnopqrstuvwxyz";
    for (char c : typed)
        ASSERT_EQ(desktop.PressKey(std::string(1, c).c_str()), B_OK);
    Wait(messenger);

    const std::string path = testing::TempDir() + "korvalint-scroll-" + std::to_string(getpid());
    ASSERT_EQ(desktop.WriteScreenshot(messenger, (path + "-end.png").c_str()), B_OK);
    // A click at the box's left edge puts the cursor before the first letter in sight, not
    // before "a".
    PressAt(BPoint(13, 15), messenger);
    ReleaseAt(BPoint(13, 15), messenger);
    int32 start = -1;
    int lineHeight = 0;
    {
        const WindowLock locked(messenger);
        field->TextView()->GetSelection(&start, nullptr);
        lineHeight = static_cast<int>(field->TextView()->LineHeight());
    }
    EXPECT_GT(start, 5);
    ASSERT_GT(lineHeight, 10);
    ASSERT_EQ(desktop.PressKey("\x01"), B_OK);  // Home
    Wait(messenger);
    ASSERT_EQ(desktop.WriteScreenshot(messenger, (path + "-home.png").c_str()), B_OK);
    {
        const WindowLock locked(messenger);
        EXPECT_STREQ(field->Text(), typed.c_str());
    }

    // The text stays inside the box's border (its focus mark covers the glyphs cut at its
    // edges), its start scrolled away at the end and back at Home; the cursor, a column as high
    // as the line, is in sight each time.
    const Picture end(path + "-end.png");
    const Picture home(path + "-home.png");
    const auto isInk = [](const Picture& picture, int x, int y) {
        const rgb_color colour = picture.At(x, y);
        return colour.red < 120 && colour != ui_color(B_CONTROL_BORDER_COLOR) &&
               colour != ui_color(B_KEYBOARD_NAVIGATION_COLOR);
    };
    const auto ink = [&](const Picture& picture) {
        return picture.BoundsWhere(
            BRect(0, 12, 100, 26), [&](int x, int y) { return isInk(picture, x, y); });
    };
    const auto hasCursor = [&](const Picture& picture) {
        for (int x = 12; x <= 88; x++) {
            int dark = 0;
            for (int y = 11; y <= 27; y++)
                dark += isInk(picture, x, y) ? 1 : 0;
            if (dark == lineHeight)
                return true;
        }
        return false;
    };
    for (const Picture* picture : {&end, &home}) {
        EXPECT_GE(ink(*picture).left, 12);
        EXPECT_LE(ink(*picture).right, 88);
        EXPECT_TRUE(hasCursor(*picture));
    }
    // "a" stands first at Home; at the end the last letters fill the box up to its right.
    EXPECT_LE(ink(home).left, 14);
    EXPECT_GE(ink(end).right, 80);
    std::filesystem::remove(path + "-end.png");
    std::filesystem::remove(path + "-home.png");
    QuitWindow(messenger);
}

}  // namespace
