#include "ReplayView.h"

#include <Component.h>
#include <Message.h>
#include <MessageCodes.h>

TReplayView::TReplayView(BRect frame) : BView(frame, "TReplayView", B_FOLLOW_ALL, B_WILL_DRAW) {}

void TReplayView::MessageReceived(BMessage* message) {
    void* component = nullptr;
    if (message->what != DRAG_COMPONENT || !message->WasDropped() ||
        message->FindPointer("Component", &component) != B_OK || component == nullptr) {
        BView::MessageReceived(message);
        return;
    }
    fDropsReceived++;
    static_cast<TComponent*>(component)->DroppedOnView(ConvertFromScreen(message->DropPoint()));
}
