/*
 * Forwards the commands that concern the whole design, and the request to close, to the design
 * window; everything else stays with BGeneralWindow.
 */
#include "BuilderToolWindow.h"

#include "BuilderMessages.h"

#include <AppDefs.h>
#include <Message.h>

TBuilderToolWindow::TBuilderToolWindow(
    const char* title, BRect frame, const BMessenger& designWindow)
    : BGeneralWindow(title, frame, builder::kPreferencesFile), fDesignWindow(designWindow) {
    builder::addShortcuts(*this);
}

void TBuilderToolWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case builder::kSave:
        case builder::kGenerate:
        case builder::kUndo:
        case builder::kRedo:
            fDesignWindow.SendMessage(message);
            return;
    }
    BGeneralWindow::MessageReceived(message);
}

bool TBuilderToolWindow::QuitRequested() {
    fDesignWindow.SendMessage(B_QUIT_REQUESTED);
    // False keeps this window open; it goes when its owner calls Quit(), which does not ask here.
    return false;
}
