#include "ContainerEdgeView.h"

#include "Builder.h"
#include "BuilderMessages.h"

#include <Message.h>
#include <MessageCodes.h>

namespace {

const rgb_color kBackdrop = {150, 150, 150, 255};
const rgb_color kEdge = {40, 40, 40, 255};

}  // namespace

TContainerEdgeView::TContainerEdgeView(BRect bounds, BRect container)
    : BView(bounds, "ContainerEdge", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fContainer(container) {
    SetViewColor(kBackdrop);
}

void TContainerEdgeView::SetBuilder(Builder* builder) {
    fBuilder = builder;
}

void TContainerEdgeView::SetContainer(BRect container) {
    fContainer = container;
    Invalidate();
}

void TContainerEdgeView::Draw(BRect) {
    SetHighColor(kEdge);
    StrokeRect(fContainer.InsetByCopy(-1, -1));
}

void TContainerEdgeView::MessageReceived(BMessage* message) {
    if (fBuilder != nullptr && message->WasDropped() &&
        (message->what == builder::kPlaceComponent || message->what == DRAG_COMPONENT)) {
        fBuilder->refuseDrop(message->what == DRAG_COMPONENT);
        return;
    }
    BView::MessageReceived(message);
}
