#ifndef KORVALINT_DESIGN_VIEW_H
#define KORVALINT_DESIGN_VIEW_H

// The design window's stand-in for the container view: components dropped on it move to the
// drop point.
#include <View.h>

class TReplayView : public BView {
public:
    explicit TReplayView(BRect frame);

    // A dropped DRAG_COMPONENT, on this view or passed up from a component under the pointer,
    // calls the component's DroppedOnView with the drop point in the coordinates of the view
    // holding the component (this one, or a component's that holds it).
    void MessageReceived(BMessage* message) override;

    // Call with the window locked.
    int32 DropsReceived() const { return fDropsReceived; }

private:
    int32 fDropsReceived = 0;  // guarded by the design window's lock
};

#endif
