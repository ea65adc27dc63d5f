#ifndef KORVALINT_REPLAY_SESSION_H
#define KORVALINT_REPLAY_SESSION_H

// What a builder's user would do, done through the real paths: an application, a design window
// whose design view receives component drops, a tool window whose handler receives property
// lists, components placed, edited by message and dragged on the virtual desktop.
#include "Design.h"
#include "PropertyToolHandler.h"

#include <Application.h>
#include <Message.h>
#include <Messenger.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BWindow;
class TReplayView;
class LoadedAddOn;
class TComponent;

class ReplaySession {
public:
    // Shows the design window holding the design view; the tool window is shown when the
    // first properties are asked for (only the verbose report asks).
    explicit ReplaySession(const Design& design);
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;
    // Destroys the components through their TComponent face, then quits the windows.
    ~ReplaySession();
    // Destroys the components as the destructor does; the windows stay for the next placements.
    void clear();

    struct Placement {
        const LoadedAddOn* addOn;
        const ComponentDesign* component;
    };
    // For each placement in turn, a new component of the add-on, its view added to the view of
    // the component holding it (placed before it, in the design's order) or to the design
    // view, then the design's properties sent to it as one MSG_PROPERTY_UPDATE through a
    // messenger; the session owns them. The design window stays locked while they are added, so
    // its thread handles the batch in one go: one hand-off per batch (and per queue's worth of
    // updates), not per component.
    // Stops at the first add-on that made none, so fewer come back than were asked for.
    std::vector<TComponent*> place(const std::vector<Placement>& placements);
    // The component's current properties, as it sends them to the tool window's handler.
    TPropertyToolHandler::Properties properties(TComponent* component);
    // The view's frame in the view holding it. Points below are in that view's coordinates
    // too, the component's holder's.
    BRect frameOf(TComponent* component);
    // Whether a point lies on the virtual desktop's screen.
    bool onScreen(TComponent* component, BPoint point);
    // Where a drag of the component presses: inside its view, clear of the bottom-right corner
    // that would start a resize.
    BPoint pressPoint(TComponent* component);
    // Presses on the component, moves the pointer to `dropPoint` and releases it there; false
    // when the drop did not reach the design view.
    bool drag(TComponent* component, BPoint dropPoint);
    // Selects the component (its DessineContour outline; none when null), then writes the design
    // window's picture as a PNG file. The kit's status: B_OK when written.
    status_t writePreview(TComponent* selected, const std::string& path);
    // Runs `work` with the design window locked, as calls into its components need.
    void withDesignLocked(const std::function<void()>& work);

private:
    // Waits until the design window has handled what is queued, and the frame events that
    // handling posted.
    void settleDesign();
    // A component's edits and where they go.
    struct Update {
        BMessenger target;
        BMessage message;
    };
    // Called with the design window locked; null when the add-on made none. The edits that
    // the window's full queue refused are left in `refused`.
    TComponent* placeLocked(const Placement& placement, std::optional<Update>& refused);
    BPoint toScreen(TComponent* component, BPoint point);
    void showToolWindow();

    // Made only when none runs: the builder generates inside its own application, which a
    // second one would take down (an application quits every looper when it goes).
    std::optional<BApplication> application_;
    BWindow* designWindow_ = nullptr;    // deletes itself when it quits
    TReplayView* designView_ = nullptr;  // owned by the design window
    BRect toolFrame_;
    BWindow* toolWindow_ = nullptr;      // deletes itself when it quits; none until asked for
    // Added to the tool window, which does not own its handlers; outlives the window.
    std::unique_ptr<TPropertyToolHandler> toolHandler_ = std::make_unique<TPropertyToolHandler>();
    BMessenger designMessenger_;
    BMessenger toolMessenger_;
    std::vector<std::unique_ptr<TComponent>> components_;  // in the design's order
};

#endif
