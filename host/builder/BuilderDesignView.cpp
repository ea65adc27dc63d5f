#include "BuilderDesignView.h"

#include "Builder.h"
#include "BuilderDesignWindow.h"
#include "BuilderMessages.h"

#include <Component.h>
#include <Message.h>
#include <MessageCodes.h>

TBuilderDesignView::TBuilderDesignView(BRect frame)
    : BView(frame, "DesignView", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS) {}

void TBuilderDesignView::FrameResized(float, float) {
    if (auto* window = dynamic_cast<TBuilderDesignWindow*>(Window()))
        window->ContainerResized();
}

void TBuilderDesignView::SetBuilder(Builder* builder) {
    fBuilder = builder;
}

void TBuilderDesignView::MessageReceived(BMessage* message) {
    if (fBuilder != nullptr && message->WasDropped()) {
        BPoint offset;
        const BPoint drop = ConvertFromScreen(message->DropPoint(&offset));
        const char* kind = nullptr;
        void* component = nullptr;
        if (message->what == builder::kPlaceComponent &&
            message->FindString("kind", &kind) == B_OK) {
            fBuilder->place(kind, drop);
            return;
        }
        if (message->what == DRAG_COMPONENT &&
            message->FindPointer("Component", &component) == B_OK) {
            fBuilder->dropped(static_cast<TComponent*>(component), drop - offset);
            return;
        }
    }
    BView::MessageReceived(message);
}
