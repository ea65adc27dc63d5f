/*
 * Builds the editor for one property's type and carries values between it and text. The
 * constructor adds the editor, sizes the row to it and then shows the value; later SetValue brings
 * stored values in and Typed reads the editor back out. While fRefusal holds a reason, SetValue
 * records the stored value but leaves the editor alone, until ClearRefusal opens it again. The row
 * resizes itself when a refusal comes or goes, but moving its neighbours is left to the list.
 */
#include "PropertyRowView.h"

#include "BuilderMessages.h"
#include "JoinedNames.h"
#include "NumberText.h"

#include <CheckBox.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TextControl.h>
#include <Window.h>

#include <algorithm>

namespace {

const float kTextLeft = 6;
const float kBaseline = 15;
const float kBoxHeight = 18;
const float kInset = 4;
const rgb_color kRefusalColour = {200, 0, 0, 255};

const char* const kTrue = "true";
const char* const kFalse = "false";

}  // namespace

TPropertyRowView::TPropertyRowView(float top, float width, int32 index,
    const PropertyRowTypes::Row& type, const std::string& value)
    : BView(BRect(0, top, width, top + kLineHeight - 1), type.name.c_str(),
          B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW),
      fType(type), fIndex(index) {
    AddEditor(width);
    // The flag boxes may have raised fEditorHeight. A view's frame counts both its edges, so a row
    // 22 pixels high has a frame height of 21, hence the - 1.
    ResizeTo(width, Height() - 1);
    SetValue(value);
}

void TPropertyRowView::AddEditor(float width) {
    const BRect place(kDivider, 2, width - kInset, 2 + kBoxHeight - 1);
    switch (fType.editor) {
        case TPropertyEditor::kNamePopUp: {
            auto* menu = new BPopUpMenu("choices");
            for (const std::string& choice : fType.choices) {
                // A menu item owns and deletes its message, so each one needs its own.
                menu->AddItem(new BMenuItem(choice.c_str(), EditMessage()));
            }
            fChoices = new BMenuField(place, "editor", nullptr, menu, B_FOLLOW_LEFT_RIGHT);
            AddChild(fChoices);
            return;
        }
        case TPropertyEditor::kFlagBoxes:
            AddFlagBoxes(width);
            return;
        case TPropertyEditor::kCheckBox:
            fBoxes.push_back(new BCheckBox(place, "editor", nullptr, EditMessage()));
            AddChild(fBoxes.back());
            return;
        // Text and number editors come here, and so does an editor value that has no case above.
        default:
            fField = new BTextControl(
                place, "editor", nullptr, nullptr, EditMessage(), B_FOLLOW_LEFT_RIGHT);
            AddChild(fField);
            return;
    }
}

// A box per name, in the table's order, in two columns when the longest name fits in half the
// width, else in one.
void TPropertyRowView::AddFlagBoxes(float width) {
    const float available = width - kInset - kDivider;
    float widest = 0;
    for (const std::string& choice : fType.choices) {
        fBoxes.push_back(new BCheckBox(BRect(0, 0, available - 1, kBoxHeight - 1),
            choice.c_str(), choice.c_str(), EditMessage()));
        float boxWidth = 0;
        float boxHeight = 0;
        fBoxes.back()->GetPreferredSize(&boxWidth, &boxHeight);
        widest = std::max(widest, boxWidth);
    }
    // A row 300 wide leaves 300 - 4 - 96 = 200: a widest box of 90 gives two columns of 100, one
    // of 110 a single column of 200.
    const std::size_t columns = 2 * widest <= available ? 2 : 1;
    const float column = available / static_cast<float>(columns);
    for (std::size_t i = 0; i < fBoxes.size(); i++) {
        // The boxes fill line by line: with two columns, the box at index 3 stands right on the
        // second line.
        fBoxes[i]->MoveTo(kDivider + static_cast<float>(i % columns) * column,
            2 + static_cast<float>(i / columns) * kBoxHeight);
        fBoxes[i]->ResizeTo(column - 1, kBoxHeight - 1);
        AddChild(fBoxes[i]);
    }
    // Rounded up: 5 boxes in two columns take (5 + 1) / 2 = 3 lines, so 4 + 3 * 18 = 58. Without
    // boxes the 4 is raised to kLineHeight.
    const std::size_t lines = (fBoxes.size() + columns - 1) / columns;
    fEditorHeight = std::max(kLineHeight, 4 + static_cast<float>(lines) * kBoxHeight);
}

BMessage* TPropertyRowView::EditMessage() const {
    auto* edit = new BMessage(builder::kEditInPlace);
    edit->AddString("property", fType.name.c_str());
    return edit;
}

void TPropertyRowView::SetValue(const std::string& stored) {
    fStored = stored;
    if (!fRefusal.empty())
        return;
    // Without this, "1.50" typed for a stored "1.500000" would turn into "1.5" under the user's
    // hands.
    if (fField != nullptr && fType.editor == TPropertyEditor::kNumberField &&
        NumberText::same(fField->Text(), stored))
        return;
    Show(stored);
}

void TPropertyRowView::Show(const std::string& value) {
    if (fField != nullptr) {
        const std::string text =
            fType.editor == TPropertyEditor::kNumberField ? NumberText::trimmed(value) : value;
        // An equal text is not set again, which leaves the field's cursor and selection as they
        // are.
        if (text != fField->Text())
            fField->SetText(text.c_str());
        return;
    }
    if (fChoices != nullptr) {
        // A value that is not among the choices leaves no item marked, and Typed then gives an
        // empty text.
        for (int32 i = 0; BMenuItem* item = fChoices->Menu()->ItemAt(i); i++)
            item->SetMarked(value == item->Label());
        return;
    }
    if (fType.editor == TPropertyEditor::kCheckBox) {
        fBoxes.front()->SetValue(value == kTrue ? B_CONTROL_ON : B_CONTROL_OFF);
        return;
    }
    const std::vector<std::string> names = JoinedNames::split(value);
    for (BCheckBox* box : fBoxes)
        box->SetValue(std::find(names.begin(), names.end(), box->Name()) != names.end()
                          ? B_CONTROL_ON
                          : B_CONTROL_OFF);
}

std::string TPropertyRowView::Typed() const {
    if (fField != nullptr)
        return fField->Text();
    if (fChoices != nullptr) {
        BMenuItem* marked = fChoices->Menu()->FindMarked();
        return marked != nullptr ? marked->Label() : std::string();
    }
    if (fType.editor == TPropertyEditor::kCheckBox)
        return fBoxes.front()->Value() == B_CONTROL_ON ? kTrue : kFalse;
    std::vector<std::string> checked;
    // Read in the table's order, whatever the stored order was: a stored "B | A" can come back as
    // "A | B".
    for (BCheckBox* box : fBoxes) {
        if (box->Value() == B_CONTROL_ON)
            checked.push_back(box->Name());
    }
    return JoinedNames::joined(checked);
}

std::string TPropertyRowView::Shown() const {
    return Typed();
}

void TPropertyRowView::Refuse(const std::string& typed, const std::string& why) {
    // Set before the resize, because Height() adds the line for the reason only when fRefusal is
    // not empty.
    fRefusal = why;
    // Show and not SetValue, since fStored has to keep the component's value and SetValue would
    // stop at the refusal.
    Show(typed);
    ResizeTo(Bounds().Width(), Height() - 1);
    Invalidate();
}

void TPropertyRowView::ClearRefusal() {
    if (fRefusal.empty())
        return;
    // The refused text itself stays in the editor; clearing the reason lets the next SetValue
    // replace it.
    fRefusal.clear();
    ResizeTo(Bounds().Width(), Height() - 1);
}

const std::string& TPropertyRowView::Refusal() const {
    return fRefusal;
}

float TPropertyRowView::Height() const {
    return fEditorHeight + (fRefusal.empty() ? 0 : kLineHeight);
}

void TPropertyRowView::Draw(BRect) {
    SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
    DrawString(fType.name.c_str(), BPoint(kTextLeft, kBaseline));
    if (fRefusal.empty())
        return;
    SetHighColor(kRefusalColour);
    // The reason's line starts at fEditorHeight: under an editor of one line the baseline is 22 +
    // 15 - 2 = 35, in a row 44 high.
    DrawString(fRefusal.c_str(), BPoint(kDivider, fEditorHeight + kBaseline - 2));
}

void TPropertyRowView::MouseDown(BPoint where) {
    // From kDivider on lies the editor's side, where a press does not open the other editor; a row
    // outside a window has nowhere to post.
    if (where.x >= kDivider || Window() == nullptr)
        return;
    BMessage open(builder::kOpenEditor);
    open.AddInt32("row", fIndex);
    Window()->PostMessage(&open);
}
