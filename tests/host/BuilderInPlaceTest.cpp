// The properties edited in place, as a person edits them in the Properties window: a field typed
// into and Enter, a name chosen from a pop-up, a flag's box clicked; each row the editor of its
// type, in the table's order; a refusal shown beside the field, the text kept.
#include "BuilderDesk.h"
#include "Picture.h"

#include <PropertyRowView.h>

#include <CheckBox.h>
#include <Component.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <PropertyTable.h>
#include <TextControl.h>

#include <functional>

namespace {

using namespace hosttest;

const std::string kOneSlider = BuilderDesk::oneSlider();

class BuilderInPlaceTest : public BuilderDesk {
public:
    void SetUp() override {
        BuilderDesk::SetUp();
        const fs::path path = folder_ / "panel.json";
        WriteFile(path, kOneSlider);
        open(path);
        click(designScreen(BPoint(14, 30)));
    }

    // Opens the row's pop-up with a click and clicks the item.
    void chooseInPlace(const std::string& row, const char* item) {
        BMenu* menu = nullptr;
        withRow(row, [&](TPropertyRowView& view) {
            if (auto* field = dynamic_cast<BMenuField*>(view.FindView("editor")))
                menu = field->Menu();
        });
        ASSERT_NE(menu, nullptr) << row << " has no pop-up";
        click(middleOf(row, "editor"));
        ASSERT_NE(menu->Window(), nullptr) << row << "'s pop-up did not open";
        const BMessenger menuWindow(menu->Window());
        BPoint where(-1000, -1000);
        if (menuWindow.LockTarget()) {
            if (BMenuItem* found = menu->FindItem(item))
                where = menu->ConvertToScreen(found->Frame().LeftTop() + BPoint(4, 4));
            menu->Window()->Unlock();
        }
        click(where);
        BDesktop::Default().WaitUntilIdle(menuWindow);
        settle();
    }
    std::string shown(const std::string& row) {
        std::string text = "(no row " + row + ")";
        withRow(row, [&](TPropertyRowView& view) { text = view.Shown(); });
        return text;
    }
    // The red pixels of the row's part under its editor, as the screen shows it.
    int redPixels(const std::string& row) {
        BRect under;
        withRow(row, [&](TPropertyRowView& view) {
            under = view.ConvertToScreen(view.Bounds());
            under.top += TPropertyRowView::kLineHeight;
        });
        const std::string path = (folder_ / "properties.png").string();
        EXPECT_EQ(BDesktop::Default().WriteScreenshot(path.c_str()), B_OK);
        Picture shown(path);
        int red = 0;
        for (int y = static_cast<int>(under.top); y <= under.bottom; y++) {
            for (int x = static_cast<int>(under.left); x <= under.right; x++) {
                const rgb_color pixel = shown.At(x, y);
                red += pixel.red > 150 && pixel.green < 90 && pixel.blue < 90;
            }
        }
        return red;
    }
    // The selected component's table.
    const TPropertyTable* table() {
        const TPropertyTable* found = nullptr;
        session().withBuilder([&](Builder& builder) {
            if (TComponent* selected = builder.selected())
                found = selected->PropertyTable();
        });
        return found;
    }
};

// The rows follow the slider's table, each with the editor its type calls for.
TEST_F(BuilderInPlaceTest, TheRowsFollowTheTableEachWithTheEditorOfItsType) {
    const TPropertyTable* slider = table();
    ASSERT_NE(slider, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, value] : rows())
        names.push_back(name);
    std::vector<std::string> declared;
    for (const TPropertyEntry& entry : slider->Entries())
        declared.push_back(entry.fName);
    EXPECT_EQ(names, declared);
    for (const TPropertyEntry& entry : slider->Entries()) {
        withRow(entry.fName, [&](TPropertyRowView& row) {
            EXPECT_EQ(row.Editor(), entry.Editor()) << entry.fName;
            BView* editor = row.FindView(
                entry.Editor() == TPropertyEditor::kFlagBoxes ? entry.fNames[0].fName : "editor");
            switch (entry.Editor()) {
                case TPropertyEditor::kNamePopUp:
                    EXPECT_NE(dynamic_cast<BMenuField*>(editor), nullptr) << entry.fName;
                    break;
                case TPropertyEditor::kFlagBoxes:
                    EXPECT_NE(dynamic_cast<BCheckBox*>(editor), nullptr) << entry.fName;
                    break;
                default:
                    EXPECT_NE(dynamic_cast<BTextControl*>(editor), nullptr) << entry.fName;
            }
        });
    }
}

// Each kind of editor, driven with the pointer and the keys, changes the component, once, as
// one undo step.
struct InPlaceCase {
    const char* name;
    std::function<void(BuilderInPlaceTest&)> act;
    const char* property;
    const char* value;
};

TEST_F(BuilderInPlaceTest, EachEditorChangesTheComponentAsOneUndoStep) {
    const std::vector<InPlaceCase> cases = {
        {"text", [](BuilderInPlaceTest& t) { t.typeInPlace("Label", "Gain"); }, "Label", "Gain"},
        {"number", [](BuilderInPlaceTest& t) { t.typeInPlace("Minimum", "-5"); }, "Minimum",
            "-5"},
        {"pop-up",
            [](BuilderInPlaceTest& t) { t.chooseInPlace("ThumbType", "B_TRIANGLE_THUMB"); },
            "ThumbType", "B_TRIANGLE_THUMB"},
        {"flag box", [](BuilderInPlaceTest& t) { t.click(t.middleOf("Flags", "B_NAVIGABLE")); },
            "Flags", "B_WILL_DRAW | B_FRAME_EVENTS"},
    };
    for (const InPlaceCase& edit : cases) {
        const std::string before = row(edit.property);
        edit.act(*this);
        EXPECT_EQ(row(edit.property), edit.value) << edit.name;
        EXPECT_EQ(refusal(edit.property), "") << edit.name;
        key('z', kCtrl);
        EXPECT_EQ(row(edit.property), before) << edit.name;
        EXPECT_EQ(shown(edit.property), before) << edit.name << ": the editor follows the undo";
    }
    EXPECT_FALSE(dirty());
    EXPECT_TRUE(alerts().empty());
}

// A refused text stays in its field with the reason beside it, no alert in the way; the
// design is as it was until the text is mended.
TEST_F(BuilderInPlaceTest, ARefusalShowsBesideTheFieldAndTheTextStays) {
    const std::string before = designText();
    const std::vector<std::vector<std::string>> refused = {
        {"Name", "2fast", "a name is a C++ identifier"}, {"Minimum", "500", "Maximum"},
        {"Left", "ten", "not a number"}};
    for (const auto& edit : refused) {
        typeInPlace(edit[0], edit[1]);
        EXPECT_TRUE(holds(refusal(edit[0]), edit[2])) << refusal(edit[0]);
        EXPECT_EQ(shown(edit[0]), edit[1]);
    }
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(designText(), before);
    EXPECT_FALSE(dirty());
    EXPECT_GT(redPixels("Name"), 20) << "the reason shows in red under the field";
    EXPECT_EQ(redPixels("Label"), 0);
    typeInPlace("Name", "Fast");
    EXPECT_EQ(refusal("Name"), "");
    EXPECT_EQ(row("Name"), "Fast");
    EXPECT_EQ(refusal("Minimum"), "Minimum 500 is more than Maximum 100")
        << "another row's refusal stays";
}

// A number shows as it was typed, while the component keeps it as it writes its own.
TEST_F(BuilderInPlaceTest, ANumberShowsAsTypedAndIsKeptAsTheComponentWritesIt) {
    const std::vector<std::vector<std::string>> numbers = {
        {"Left", "20.50", "20.500000"}, {"Top", "12", "12.000000"}, {"Maximum", "+50", "50"}};
    for (const auto& number : numbers) {
        typeInPlace(number[0], number[1]);
        EXPECT_EQ(row(number[0]), number[2]);
        EXPECT_EQ(shown(number[0]), number[1]);
    }
    EXPECT_EQ(frameOf("Volume"), BRect(20.5, 12, 160, 40));
    EXPECT_EQ(shown("Right"), "160") << "an edge the component wrote shows without its zeros";
    key('z', kCtrl);
    EXPECT_EQ(shown("Maximum"), "100");
}

}  // namespace
