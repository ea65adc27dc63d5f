/*
 * Passes messages between the property list, the standard property editors and the design window.
 * Property lists that arrive fill fList. A value typed in a row or finished in an editor leaves as
 * a kEditProperty carrying the component it was made on, and a refusal comes back either to the
 * row (Refused) or to a fresh editor (Reopen). fEditing ties the index each editor was opened with
 * to its component, so the answer still reaches that component after the list has moved on to
 * another.
 */
#include "BuilderPropertiesWindow.h"

#include "BuilderMessages.h"
#include "EditorPlacement.h"
#include "PropertyListView.h"
#include "PropertyRowView.h"

#include <Message.h>
#include <MessageCodes.h>
#include <Property.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <TypeConstants.h>

namespace {

// The list's frame: the window's bounds but the scroll bar's strip on the right.
BRect listFrame(BRect bounds) {
    bounds.right -= B_V_SCROLL_BAR_WIDTH;
    return bounds;
}

}  // namespace

TBuilderPropertiesWindow::TBuilderPropertiesWindow(BRect frame, const BMessenger& designWindow)
    : TBuilderToolWindow(kTitle, frame, designWindow),
      fList(new TPropertyListView(listFrame(Bounds()))) {
    // The scroll view sizes itself around its target and adds the bar on the right, so the
    // narrowed list and the bar together fill the window.
    AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL_SIDES, 0, false, true, B_NO_BORDER));
}

void TBuilderPropertiesWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case builder::kPropertyTypes:
            fList->SetTypes(message);
            return;
        case MSG_PROPERTY_LIST:
            fList->SetProperties(message);
            return;
        case builder::kEditInPlace:
            EditedInPlace(message);
            return;
        case builder::kRefused:
            Refused(message);
            return;
        case builder::kOpenEditor: {
            int32 row = -1;
            message->FindInt32("row", &row);
            OpenEditor(row);
            return;
        }
        case builder::kReopenEditor:
            Reopen(message);
            return;
        case MSG_PROPERTY_EDITED:
            Edited(message);
            return;
    }
    TBuilderToolWindow::MessageReceived(message);
}

void TBuilderPropertiesWindow::OpenEditor(int32 row) {
    TProperty* property = fList->RowAt(row);
    if (property == nullptr || fList->Component() == nullptr)
        return;
    Open(*property, fList->Component(), row);
}

// The property has no fixed field: the first string field's name is the property's name and its
// content the value, so a string "Label" holding "Volume" gives "Label" and "Volume". Any other
// string, kWhy included, must therefore be added after it. Both texts point into `message` and
// last only as long as it does; on false some of the results may already be set.
bool TBuilderPropertiesWindow::ReadEdit(
    const BMessage* message, void** component, const char** name, const char** value) {
    char* found = nullptr;
    type_code type = 0;
    if (message->FindPointer("ComposantHandler", component) != B_OK ||
        message->GetInfo(B_STRING_TYPE, 0, &found, &type) != B_OK ||
        message->FindString(found, value) != B_OK)
        return false;
    *name = found;
    return true;
}

void TBuilderPropertiesWindow::Reopen(BMessage* message) {
    void* component = nullptr;
    const char* name = nullptr;
    const char* value = nullptr;
    if (!ReadEdit(message, &component, &name, &value))
        return;
    // The editor lives on without the property: their link lets either go first.
    TProperty refused(name, value, 0, true);
    BHandler* handler = static_cast<BHandler*>(component);
    // The selection may have changed since the edit was made; the editor then stands beside the
    // window, as no listed row belongs to that component.
    Open(refused, handler, handler == fList->Component() ? fList->RowNamed(name) : -1);
}

void TBuilderPropertiesWindow::EditedInPlace(BMessage* message) {
    const char* name = nullptr;
    TPropertyRowView* row = message->FindString("property", &name) == B_OK
                                ? fList->RowViewAt(fList->RowNamed(name))
                                : nullptr;
    if (row == nullptr || fList->Component() == nullptr)
        return;
    // Read before the row is changed and the list laid out again.
    const std::string typed = row->Typed();
    row->ClearRefusal();
    fList->LayOut();
    BMessage edit(builder::kEditProperty);
    // Same layout as an editor's answer, the property's name being the field's name, so ReadEdit
    // can take it apart. The kInPlace flag is a bool and does not disturb that search for the
    // first string.
    edit.AddString(name, typed.c_str());
    edit.AddPointer("ComposantHandler", fList->Component());
    edit.AddBool(kInPlace, true);
    fDesignWindow.SendMessage(&edit);
}

void TBuilderPropertiesWindow::Refused(BMessage* message) {
    void* component = nullptr;
    const char* name = nullptr;
    const char* value = nullptr;
    const char* why = nullptr;
    // A refusal for a component that is no longer listed is dropped, since its row is gone.
    if (!ReadEdit(message, &component, &name, &value) || component != fList->Component() ||
        message->FindString(kWhy, &why) != B_OK)
        return;
    fList->Refuse(name, value, why);
}

void TBuilderPropertiesWindow::Open(TProperty& property, BHandler* component, int32 row) {
    // Indexes count up and are not reused, so two editors on one component keep separate entries.
    const int32 edit = fNextEdit++;
    fEditing[edit] = component;
    property.Edit(edit, this);
    const BRect anchor = row >= 0 ? fList->ConvertToScreen(fList->RowFrame(row))
                                  : ConvertToScreen(Bounds());
    EditorPlacement::beside(property.fEditorWindow, anchor);
}

void TBuilderPropertiesWindow::Edited(BMessage* message) {
    int32 edit = 0;
    if (message->FindInt32("index", &edit) != B_OK)
        return;
    auto editing = fEditing.find(edit);
    if (editing == fEditing.end())
        return;
    // The copy keeps the property's own string field and only gains the component. With the entry
    // erased, a second answer with the same index finds nothing and is ignored.
    BMessage forward(*message);
    forward.what = builder::kEditProperty;
    forward.AddPointer("ComposantHandler", editing->second);
    fEditing.erase(editing);
    fDesignWindow.SendMessage(&forward);
}
