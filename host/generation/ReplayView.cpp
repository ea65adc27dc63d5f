/*
 * Counts the components dropped on the design view and hands each the drop point, converted from
 * the screen to its holder's coordinates, so that it can move itself.
 */
#include "ReplayView.h"

#include <Component.h>
#include <Message.h>
#include <MessageCodes.h>

TReplayView::TReplayView(BRect frame) : BView(frame, "TReplayView", B_FOLLOW_ALL, B_WILL_DRAW) {}

void TReplayView::MessageReceived(BMessage* message) {
    void* component = nullptr;
    // A drop without a usable component pointer is not counted and goes to BView like other
    // messages.
    if (message->what != DRAG_COMPONENT || !message->WasDropped() ||
        message->FindPointer("Component", &component) != B_OK || component == nullptr) {
        BView::MessageReceived(message);
        return;
    }
    fDropsReceived++;
    // The drop point in the coordinates of the view holding the component, where it moves.
    TComponent* dropped = static_cast<TComponent*>(component);
    BView* holder = dropped->fView != nullptr ? dropped->fView->Parent() : nullptr;
    dropped->DroppedOnView(
        (holder != nullptr ? holder : this)->ConvertFromScreen(message->DropPoint()));
}
