/*
 * Cover lays a transparent child over a view; a press on it goes to the parent's MouseDown in
 * parent coordinates.
 */
#include <DesignCover.h>

#include <InterfaceDefs.h>

TDesignCover::TDesignCover(BRect frame) : BView(frame, "_design_cover_", B_FOLLOW_ALL, 0) {
    SetViewColor(B_TRANSPARENT_COLOR);
}

void TDesignCover::Cover(BView* view) {
    view->AddChild(new TDesignCover(view->Bounds()));
}

void TDesignCover::MouseDown(BPoint where) {
    if (BView* parent = Parent())
        parent->MouseDown(ConvertToParent(where));
}
