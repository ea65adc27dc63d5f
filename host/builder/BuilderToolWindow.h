#ifndef KORVALINT_BUILDER_TOOL_WINDOW_H
#define KORVALINT_BUILDER_TOOL_WINDOW_H

// A window of the builder beside the design window: its keys and its close box act on the
// design, so it hands them to the design window.
#include <BGeneralWindow.h>
#include <Messenger.h>

class TBuilderToolWindow : public BGeneralWindow {
public:
    TBuilderToolWindow(const char* title, BRect frame, const BMessenger& designWindow);

    // Save, generate, undo and redo go to the design window.
    void MessageReceived(BMessage* message) override;
    // Closing any of the builder's windows closes the design: the design window decides.
    bool QuitRequested() override;

protected:
    BMessenger fDesignWindow;
};

#endif
