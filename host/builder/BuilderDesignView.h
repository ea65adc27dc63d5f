#ifndef KORVALINT_BUILDER_DESIGN_VIEW_H
#define KORVALINT_BUILDER_DESIGN_VIEW_H

// The design window's container view: it holds the live components, and palette entries and
// dragged components are dropped on it (or on a component, which passes the drop up).
#include <View.h>

class Builder;

class TBuilderDesignView : public BView {
public:
    explicit TBuilderDesignView(BRect frame);

    // Not owned; set before the window runs.
    void SetBuilder(Builder* builder);

    // A dropped kPlaceComponent places a component at the drop point; a dropped DRAG_COMPONENT
    // moves the component by where the pointer went, keeping the point it was held by.
    void MessageReceived(BMessage* message) override;
    // The window grows to hold the container at its new size.
    void FrameResized(float width, float height) override;

private:
    Builder* fBuilder = nullptr;
};

#endif
