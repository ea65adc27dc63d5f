#ifndef KORVALINT_CONTAINER_EDGE_VIEW_H
#define KORVALINT_CONTAINER_EDGE_VIEW_H

// The design window's backdrop: the window's whole area, drawn darker than the container that
// stands in it, with the container's edge around it. A drop here is outside the container, and
// the builder says why it refuses it.
#include <View.h>

class Builder;

class TContainerEdgeView : public BView {
public:
    // `container`: the container view's frame in the window.
    TContainerEdgeView(BRect bounds, BRect container);

    // Not owned; set before the window runs, and taken back (NULL) before the builder goes.
    void SetBuilder(Builder* builder);
    // The container's frame when another design is opened.
    void SetContainer(BRect container);

    void Draw(BRect updateRect) override;
    // A dropped palette entry or component is refused, with an alert.
    void MessageReceived(BMessage* message) override;

private:
    BRect fContainer;
    Builder* fBuilder = nullptr;
};

#endif
