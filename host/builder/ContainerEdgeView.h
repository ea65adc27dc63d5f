#ifndef KORVALINT_CONTAINER_EDGE_VIEW_H
#define KORVALINT_CONTAINER_EDGE_VIEW_H

// The design window's backdrop: the window's whole area, drawn darker than the container that
// stands in it, with the container's edge around it. A drop here is outside the container, and
// the builder says why it refuses it.
#include <View.h>

class Builder;

class TContainerEdgeView : public BView {
public:
    // The container view is its one child, added after.
    explicit TContainerEdgeView(BRect bounds);

    // Not owned; set before the window runs, and taken back (NULL) before the builder goes.
    void SetBuilder(Builder* builder);

    // The container's edge, around the child, wherever the child stands at its size.
    void Draw(BRect updateRect) override;
    // A dropped palette entry or component is refused, with an alert.
    void MessageReceived(BMessage* message) override;

private:
    Builder* fBuilder = nullptr;
};

#endif
