#ifndef KORVALINT_PROPERTY_EDITOR_WINDOW_H
#define KORVALINT_PROPERTY_EDITOR_WINDOW_H

// The standard property editor: edits one property's value as text and sends the result to
// the handler named in its edit request.
#include <BGeneralWindow.h>
#include <Messenger.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>

class BHandler;
class BMessage;
class TPropertyEditorLink;
class TPropertyEditorView;

class TPropertyEditorWindow : public BGeneralWindow {
public:
    // Built hidden, at the stored frame when there is one; a raise while handling a message is
    // reported by a "Debug Only" alert and the window goes on.
    TPropertyEditorWindow(const char* title, BRect frame, const char* fileName);
    // The frame TProperty::Edit opens an editor at when none is stored.
    static BRect DefaultFrame();
    // Clears the fEditorWindow of the property that opened it, if that still names it.
    ~TPropertyEditorWindow() override;

    // MSG_PROPERTY_EDIT fills the text field; PROPERTY_EDITOR_VALIDATE answers the handler with
    // MSG_PROPERTY_EDITED and quits; PROPERTY_EDITOR_CANCEL quits after an alert.
    void MessageReceived(BMessage* message) override;
    // The close box closes this window only; nothing is sent.
    bool QuitRequested() override;
    // Reports what the window's own handling raises, and goes on; other loopers keep their
    // own reporting.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // Shared with the property whose Edit opened this window; null for a window made directly.
    std::shared_ptr<TPropertyEditorLink> fLink;

private:
    void TakeEditRequest(BMessage* request);
    void Validate();
    void Cancel();

    BHandler* fHandler = nullptr;          // receives the result; not owned
    int32 fIndex = 0;                      // the host's index of the property, sent back unchanged
    TPropertyEditorView* fView = nullptr;  // child of the window, deleted through the view tree
    // fHandler addressed when the request is taken: by Validate the handler may have gone with
    // its window, and a messenger cannot be built on a deleted handler.
    BMessenger fTarget;
};

#endif
