/*
 * Draws the builder's marks around the component views and hands drops to the builder. SetMarks
 * stores what to show and invalidates the area it touches; the grid is then stroked in Draw,
 * beneath the child views, and the outlines, guides and rubber band in DrawAfterChildren, over
 * them. Drops and the call made while drawing reach the builder only once SetBuilder has set one.
 */
#include "BuilderDesignView.h"

#include "Builder.h"
#include "BuilderDesignWindow.h"
#include "BuilderMessages.h"

#include <Component.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <MessageCodes.h>

#include <utility>

namespace {

const rgb_color kGridColor = {228, 232, 240, 255};
const rgb_color kGuideColor = {230, 40, 160, 255};
const rgb_color kBandColor = {40, 90, 200, 255};

// Around both; an invalid rectangle stands for none.
BRect United(BRect one, BRect other) {
    if (!one.IsValid())
        return other;
    return other.IsValid() ? one | other : one;
}

}  // namespace

// DrawAfterChildren is called only with B_DRAW_ON_CHILDREN set, and FrameResized only with
// B_FRAME_EVENTS.
TBuilderDesignView::TBuilderDesignView(BRect frame)
    : BView(frame, "DesignView", B_FOLLOW_LEFT | B_FOLLOW_TOP,
          B_WILL_DRAW | B_DRAW_ON_CHILDREN | B_FRAME_EVENTS) {}

void TBuilderDesignView::FrameResized(float, float) {
    if (auto* window = dynamic_cast<TBuilderDesignWindow*>(Window()))
        window->ContainerResized();
}

void TBuilderDesignView::SetBuilder(Builder* builder) {
    fBuilder = builder;
}

void TBuilderDesignView::SetMarks(Marks marks) {
    if (marks == fMarks)
        return;
    // This and the old area are taken before fMarks is overwritten: without that area, marks that
    // moved or went away would stay on screen.
    const bool gridChanged = marks.grid != fMarks.grid;
    const BRect before = Over(fMarks);
    fMarks = std::move(marks);
    // Only where marks were or are now, unless the whole grid changed.
    const BRect changed = United(before, Over(fMarks));
    if (gridChanged)
        Invalidate();
    else if (changed.IsValid())
        Invalidate(changed);
}

BRect TBuilderDesignView::Over(const Marks& marks) const {
    const BRect bounds = Bounds();
    std::vector<BRect> parts = marks.selected;
    if (marks.band)
        parts.push_back(*marks.band);
    for (const Snapping::Guide& guide : marks.guides) {
        // A guide at 40 gives a rectangle from 40 to 40, still valid at zero width; the inset
        // below widens it to 39 to 41.
        parts.push_back(guide.vertical ? BRect(guide.at, bounds.top, guide.at, bounds.bottom)
                                       : BRect(bounds.left, guide.at, bounds.right, guide.at));
    }
    // Starts invalid, so the first part replaces it; a plain union of (0, 0, -1, -1) and (10, 10,
    // 20, 20) would reach back to (0, 0).
    BRect over;
    for (const BRect& part : parts)
        over = United(over, part);
    // The strokes' half units on either side.
    return over.IsValid() ? over.InsetByCopy(-1, -1) : over;
}

void TBuilderDesignView::Draw(BRect) {
    // A component's own resize holds the window until the release, drawing as it goes.
    if (fBuilder != nullptr)
        fBuilder->resizeDrawn();
    // Zero means no grid, and as a step it would keep the loops below from ever ending.
    if (fMarks.grid <= 0)
        return;
    const BRect bounds = Bounds();
    SetHighColor(kGridColor);
    for (float x = fMarks.grid; x <= bounds.right; x += fMarks.grid)
        StrokeLine(BPoint(x, bounds.top), BPoint(x, bounds.bottom));
    for (float y = fMarks.grid; y <= bounds.bottom; y += fMarks.grid)
        StrokeLine(BPoint(bounds.left, y), BPoint(bounds.right, y));
}

void TBuilderDesignView::DrawAfterChildren(BRect) {
    const BRect bounds = Bounds();
    SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
    for (const BRect& frame : fMarks.selected)
        StrokeRect(frame);
    SetHighColor(kGuideColor);
    for (const Snapping::Guide& guide : fMarks.guides) {
        if (guide.vertical)
            StrokeLine(BPoint(guide.at, bounds.top), BPoint(guide.at, bounds.bottom));
        else
            StrokeLine(BPoint(bounds.left, guide.at), BPoint(bounds.right, guide.at));
    }
    if (fMarks.band) {
        SetHighColor(kBandColor);
        StrokeRect(*fMarks.band);
    }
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
            // The offset is where the component was held: a drop at (120, 80) held at (15, 5) puts
            // its left-top corner at (105, 75).
            fBuilder->dropped(static_cast<TComponent*>(component), drop - offset);
            return;
        }
    }
    BView::MessageReceived(message);
}
