#ifndef KORVALINT_PROPERTY_H
#define KORVALINT_PROPERTY_H

// One named text value of a component, shown in a list view as the line "name = value".
#include <StringItem.h>
#include <SupportDefs.h>

#include <memory>
#include <string>

class BHandler;
class BMessage;
class TPropertyEditorLink;
class TPropertyEditorWindow;

class TProperty : public BStringItem {
public:
    // The item text is set once here; later value changes show after the next Refresh.
    TProperty(const char* name, const char* value, uint32 outlineLevel, bool expanded);
    // Editors still open forget this property.
    ~TProperty() override;

    // Sets the item text to fName + " = " + fValue.
    void Refresh();
    // Adds the string field fName = fValue to `message`.
    void AddToMessage(BMessage* message);
    // Queues a MSG_PROPERTY holding this property to `target`; nothing waits for it.
    void SendMessage(BHandler* target);
    // Opens a new standard property editor that answers `handler` with MSG_PROPERTY_EDITED.
    // The window comes from the opener that its layer installs (PropertyEditorOpener.h).
    void Edit(int32 index, BHandler* handler);

    std::string fName;
    std::string fValue;
    // The editor last opened by Edit; not owned, the window deletes itself when it quits and
    // sets this back to nullptr then.
    TPropertyEditorWindow* fEditorWindow = nullptr;
    // Shared with the editors this property opened; made by the first Edit.
    std::shared_ptr<TPropertyEditorLink> fEditorLink;
};

#endif
