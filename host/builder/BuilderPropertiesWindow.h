#ifndef KORVALINT_BUILDER_PROPERTIES_WINDOW_H
#define KORVALINT_BUILDER_PROPERTIES_WINDOW_H

// The "Properties" window: the selected component's property list as the builder sends it
// (MSG_PROPERTY_LIST), each row edited in place; a row's name pressed opens the standard
// property editor. Every edit goes to the design window for the component it was made on; a
// refused one made in place comes back to show beside its field.
#include "BuilderToolWindow.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class TProperty;
class TPropertyListView;

class TBuilderPropertiesWindow : public TBuilderToolWindow {
public:
    static constexpr const char* kTitle = "Properties";
    // In a kEditProperty: the edit was made in a row, so a refusal goes back there (kRefused).
    static constexpr const char* kInPlace = "in place";
    // In a kRefused: why the edit was refused.
    static constexpr const char* kWhy = "why";

    TBuilderPropertiesWindow(BRect frame, const BMessenger& designWindow);

    // kPropertyTypes, MSG_PROPERTY_LIST, kEditInPlace, kRefused, kOpenEditor and
    // MSG_PROPERTY_EDITED; the rest as a tool window does.
    void MessageReceived(BMessage* message) override;

    TPropertyListView* List() const { return fList; }

    // An edit's message (kEditProperty, kReopenEditor, kRefused): the component, the property's name and
    // its value; false when the message lacks one of them.
    static bool ReadEdit(
        const BMessage* message, void** component, const char** name, const char** value);

private:
    void OpenEditor(int32 row);
    // kReopenEditor: an editor again on the refused text, beside its row when it is listed.
    void Reopen(BMessage* message);
    // An editor on `property` of `component`, beside the row-th row (-1: this window).
    void Open(TProperty& property, BHandler* component, int32 row);
    void Edited(BMessage* message);
    // kEditInPlace: the row's value to the design window, its refusal cleared meanwhile.
    void EditedInPlace(BMessage* message);
    void Refused(BMessage* message);

    TPropertyListView* fList;  // owned through the view tree
    // The component each open editor was opened on, by the index it was given.
    std::map<int32, BHandler*> fEditing;
    int32 fNextEdit = 1;
};

#endif
