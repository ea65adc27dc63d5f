#ifndef KORVALINT_DESIGN_COVER_H
#define KORVALINT_DESIGN_COVER_H

// A see-through view laid over a component whose view has children of its own (a menu field's
// button), handing the presses on them to the component: a child never opens or takes the
// pointer at design time, and the builder selects, drags and resizes the component there too.
#include <View.h>

class TDesignCover : public BView {
public:
    // Covers `view` whole and follows its size; the view owns the cover as its last child.
    static void Cover(BView* view);

    // The parent's MouseDown, at the same point in the parent's coordinates.
    void MouseDown(BPoint where) override;

private:
    explicit TDesignCover(BRect frame);
};

#endif
