/*
 * Draws the backdrop and the line around the container, and passes drops that land beside the
 * container to the Builder to be refused.
 */
#include "ContainerEdgeView.h"

#include "Builder.h"
#include "BuilderMessages.h"

#include <Message.h>
#include <MessageCodes.h>

namespace {

const rgb_color kBackdrop = {150, 150, 150, 255};
const rgb_color kEdge = {40, 40, 40, 255};

}  // namespace

TContainerEdgeView::TContainerEdgeView(BRect bounds)
    : BView(bounds, "ContainerEdge", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {
    SetViewColor(kBackdrop);
}

void TContainerEdgeView::SetBuilder(Builder* builder) {
    fBuilder = builder;
}

void TContainerEdgeView::Draw(BRect) {
    SetHighColor(kEdge);
    // A negative inset grows the frame: (10, 10, 110, 60) becomes (9, 9, 111, 61), so the line
    // lies just outside the child and is not covered by it.
    if (BView* container = ChildAt(0))
        StrokeRect(container->Frame().InsetByCopy(-1, -1));
}

void TContainerEdgeView::MessageReceived(BMessage* message) {
    // Without a Builder, or when not dropped, these messages take BView's usual way.
    if (fBuilder != nullptr && message->WasDropped() &&
        (message->what == builder::kPlaceComponent || message->what == DRAG_COMPONENT)) {
        fBuilder->refuseDrop(message->what == DRAG_COMPONENT);
        return;
    }
    BView::MessageReceived(message);
}
