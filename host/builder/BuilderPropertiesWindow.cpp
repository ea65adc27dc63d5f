#include "BuilderPropertiesWindow.h"

#include "BuilderMessages.h"
#include "PropertyListView.h"

#include <Message.h>
#include <MessageCodes.h>
#include <Property.h>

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
    const int32 edit = fNextEdit++;
    fEditing[edit] = fList->Component();
    property->Edit(edit, this);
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
