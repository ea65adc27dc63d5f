#include "BuilderPropertiesWindow.h"

#include "BuilderMessages.h"
#include "EditorPlacement.h"
#include "PropertyListView.h"

#include <Message.h>
#include <MessageCodes.h>
#include <Property.h>
#include <TypeConstants.h>

TBuilderPropertiesWindow::TBuilderPropertiesWindow(BRect frame, const BMessenger& designWindow)
    : TBuilderToolWindow(kTitle, frame, designWindow), fList(new TPropertyListView(Bounds())) {
    AddChild(fList);
}

void TBuilderPropertiesWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case MSG_PROPERTY_LIST:
            fList->SetProperties(message);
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

void TBuilderPropertiesWindow::Reopen(BMessage* message) {
    void* component = nullptr;
    char* name = nullptr;
    type_code type = 0;
    const char* value = nullptr;
    if (message->FindPointer("ComposantHandler", &component) != B_OK ||
        message->GetInfo(B_STRING_TYPE, 0, &name, &type) != B_OK ||
        message->FindString(name, &value) != B_OK)
        return;
    // The editor lives on without the property: their link lets either go first.
    TProperty refused(name, value, 0, true);
    BHandler* handler = static_cast<BHandler*>(component);
    Open(refused, handler, handler == fList->Component() ? fList->RowNamed(name) : -1);
}

void TBuilderPropertiesWindow::Open(TProperty& property, BHandler* component, int32 row) {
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
    BMessage forward(*message);
    forward.what = builder::kEditProperty;
    forward.AddPointer("ComposantHandler", editing->second);
    fEditing.erase(editing);
    fDesignWindow.SendMessage(&forward);
}
