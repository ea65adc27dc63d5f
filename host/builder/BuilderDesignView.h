#ifndef KORVALINT_BUILDER_DESIGN_VIEW_H
#define KORVALINT_BUILDER_DESIGN_VIEW_H

// The design window's container view: it holds the live components, and palette entries and
// dragged components are dropped on it (or on a component, which passes the drop up). Under
// the components it draws the grid; over them the selection's outlines, the rubber band and
// the guides of a snapping drag or resize.
#include "Snapping.h"

#include <View.h>

#include <optional>
#include <vector>

class Builder;

class TBuilderDesignView : public BView {
public:
    // What the builder shows over the design.
    struct Marks {
        float grid = 0;  // the grid's size; 0: no grid
        std::vector<BRect> selected;
        std::optional<BRect> band;
        std::vector<Snapping::Guide> guides;
        bool operator==(const Marks&) const = default;
    };

    explicit TBuilderDesignView(BRect frame);

    // Not owned; set before the window runs.
    void SetBuilder(Builder* builder);
    // Redraws when they differ from those shown.
    void SetMarks(Marks marks);
    const Marks& CurrentMarks() const { return fMarks; }

    void Draw(BRect updateRect) override;
    void DrawAfterChildren(BRect updateRect) override;
    // A dropped kPlaceComponent places a component at the drop point; a dropped DRAG_COMPONENT
    // moves the component by where the pointer went, keeping the point it was held by.
    void MessageReceived(BMessage* message) override;
    // The window grows to hold the container at its new size.
    void FrameResized(float width, float height) override;

private:
    // Around what `marks` draw over the components; invalid when they draw nothing.
    BRect Over(const Marks& marks) const;

    Builder* fBuilder = nullptr;
    Marks fMarks;
};

#endif
