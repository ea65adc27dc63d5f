/*
 * Drives components through a design window as a user would: places them, edits them by message,
 * drags them with the virtual mouse and writes the window's picture. Work on placed views runs
 * under the design window's lock, through withDesignLocked, while waits for the window's thread
 * are made with the lock released. Placing fills components_, where later placements find their
 * parents by index. Property lists come back through a tool window made on first use.
 */
#include "ReplaySession.h"

#include "DragPress.h"
#include "LoadedAddOn.h"
#include "PlacementEdits.h"
#include "ReplayView.h"

#include <Component.h>
#include <Desktop.h>
#include <Message.h>
#include <MessageCodes.h>
#include <PropertyList.h>
#include <View.h>
#include <Window.h>

namespace {

// Where the design window's left-top corner stands on the screen.
const BPoint kDesignOrigin(20, 40);

}  // namespace

ReplaySession::ReplaySession(const Design& design) {
    if (be_app == nullptr)
        application_.emplace("application/x-vnd.Korvalint-host");
    const BRect& container = design.containerFrame;
    // With a container whose right is 300, the design window ends at x = 320 and the tool window
    // spans 340 to 540.
    toolFrame_ = BRect(kDesignOrigin.x + container.right + 20, kDesignOrigin.y,
        kDesignOrigin.x + container.right + 220, kDesignOrigin.y + 300);
    BRect designFrame(kDesignOrigin.x, kDesignOrigin.y, kDesignOrigin.x + container.right,
        kDesignOrigin.y + container.bottom);
    designWindow_ =
        new BWindow(designFrame, design.containerClass.c_str(), B_TITLED_WINDOW, B_NOT_ZOOMABLE);
    designView_ = new TReplayView(container);
    designWindow_->Lock();
    designWindow_->AddChild(designView_);
    designWindow_->Unlock();
    designWindow_->Show();
    designMessenger_ = BMessenger(designWindow_);
}

ReplaySession::~ReplaySession() {
    // Needs the design window still standing, since the views are taken out of it under its lock.
    clear();
    for (BWindow* window : {designWindow_, toolWindow_}) {
        // Quit deletes the locked window, so no Unlock follows it.
        if (window != nullptr && window->Lock())
            window->Quit();
    }
}

void ReplaySession::clear() {
    // Those a component holds go first: a view deletes the views still in it.
    withDesignLocked([this] {
        // A holder is placed before what it holds, so walking backwards reaches the inner views
        // first.
        for (auto it = components_.rbegin(); it != components_.rend(); ++it)
            (*it)->fView->RemoveSelf();
    });
    // Popped one by one from the back, because the standard does not fix the order in which
    // vector::clear destroys its elements.
    while (!components_.empty())
        components_.pop_back();
}

std::vector<TComponent*> ReplaySession::place(const std::vector<Placement>& placements) {
    std::vector<TComponent*> placed;
    std::size_t next = 0;
    bool failed = false;
    std::optional<Update> refused;
    // The design window's queue is bounded, and a sender that holds the window's lock cannot
    // wait for room in it: an update the full queue refuses goes first into the queue once the
    // window has handled what it holds, and the batch goes on from there.
    do {
        withDesignLocked([&] {
            // Sent ahead of further placements to keep the updates in order. If the queue is still
            // full, `refused` stays set and the loop below adds nothing in this round.
            if (refused && refused->target.SendMessage(&refused->message) != B_WOULD_BLOCK)
                refused.reset();
            // If the update of the third of five placements is refused, that component still
            // counts as placed and `next` moves on to the fourth. The next round sends the third's
            // update again, then adds the last two.
            for (; next < placements.size() && !failed && !refused; next++) {
                TComponent* component = placeLocked(placements[next], refused);
                failed = component == nullptr;
                if (!failed)
                    placed.push_back(component);
            }
        });
        // Each update queues behind whatever adding its view posted, so one wait covers them.
        settleDesign();
    } while (refused);
    return placed;
}

TComponent* ReplaySession::placeLocked(const Placement& placement, std::optional<Update>& refused) {
    const ComponentDesign& component = *placement.component;
    const std::string& className =
        component.className.value_or(placement.addOn->defaultClassName());
    // The index counts from the last clear; at() throws when no component has been placed under it
    // yet.
    TComponent* parent = component.parent ? components_.at(*component.parent).get() : nullptr;
    std::unique_ptr<TComponent> made(placement.addOn->instance(
        component.name.c_str(), className.c_str(), component.frame, parent));
    if (!made || !made->fView)
        return nullptr;
    (parent != nullptr ? parent->fView : designView_)->AddChild(made->fView);
    const PlacementEdits::Values edits = PlacementEdits::of(*made, component.properties);
    if (!edits.empty()) {
        // The view must already be in the window here, since a messenger reaches a handler through
        // its looper.
        Update update{BMessenger(made->fView), BMessage(MSG_PROPERTY_UPDATE)};
        for (const auto& [name, value] : edits)
            update.message.AddString(name.c_str(), value.c_str());
        if (update.target.SendMessage(&update.message) == B_WOULD_BLOCK)
            refused = std::move(update);
    }
    // The returned pointer stays good until the component is cleared: when the vector grows, only
    // the unique_ptrs move.
    components_.push_back(std::move(made));
    return components_.back().get();
}

TPropertyToolHandler::Properties ReplaySession::properties(TComponent* component) {
    showToolWindow();
    withDesignLocked([&] {
        component->fPropertyList->SendPropertyMessage(toolHandler_.get(), component->fView);
    });
    // Without this wait the handler could still hold the list of the component asked before.
    BDesktop::Default().WaitUntilHandled(toolMessenger_);
    TPropertyToolHandler::Properties properties;
    if (toolWindow_->Lock()) {
        properties = toolHandler_->LastProperties();
        toolWindow_->Unlock();
    }
    return properties;
}

void ReplaySession::showToolWindow() {
    if (toolWindow_ != nullptr)
        return;
    // Beside the design window, clear of every point a drag presses or drops on.
    toolWindow_ = new BWindow(toolFrame_, "Properties", B_FLOATING_WINDOW, B_NOT_ZOOMABLE);
    // Gives the handler a looper before any property list is sent to it.
    toolWindow_->AddHandler(toolHandler_.get());
    toolWindow_->Show();
    toolMessenger_ = BMessenger(toolWindow_);
}

BRect ReplaySession::frameOf(TComponent* component) {
    BRect frame;
    withDesignLocked([&] { frame = component->fView->Frame(); });
    return frame;
}

bool ReplaySession::onScreen(TComponent* component, BPoint point) {
    return BDesktop::Default().Frame().Contains(toScreen(component, point));
}

BPoint ReplaySession::pressPoint(TComponent* component) {
    return dragPressIn(frameOf(component));
}

bool ReplaySession::drag(TComponent* component, BPoint dropPoint) {
    BPoint press = pressPoint(component);
    if (!onScreen(component, press))
        return false;
    int32 dropsBefore = 0;
    withDesignLocked([&] { dropsBefore = designView_->DropsReceived(); });

    BDesktop& desktop = BDesktop::Default();
    desktop.MoveMouse(toScreen(component, press));
    desktop.PressMouse(B_PRIMARY_MOUSE_BUTTON);
    // Lets the window's thread handle the press before the pointer moves on.
    desktop.WaitUntilHandled(designMessenger_);
    desktop.MoveMouse(toScreen(component, dropPoint));
    desktop.ReleaseMouse();
    // The drop has to be handled before the second count is read, or a drop that arrived could be
    // missed.
    settleDesign();

    int32 dropsAfter = 0;
    withDesignLocked([&] { dropsAfter = designView_->DropsReceived(); });
    return dropsAfter > dropsBefore;
}

status_t ReplaySession::writePreview(TComponent* selected, const std::string& path) {
    if (selected)
        withDesignLocked([&] { selected->DessineContour(true); });
    settleDesign();
    return BDesktop::Default().WriteScreenshot(designMessenger_, path.c_str());
}

// When the lock fails the work is skipped, so callers keep the default they started with. The work
// must not wait for the window's thread, which needs this lock to handle messages.
void ReplaySession::withDesignLocked(const std::function<void()>& work) {
    if (!designWindow_->Lock())
        return;
    work();
    designWindow_->Unlock();
}

void ReplaySession::settleDesign() {
    designMessenger_.WaitUntilSettled();
}

BPoint ReplaySession::toScreen(TComponent* component, BPoint point) {
    BPoint screen;
    // Converted by the parent, because points are in the holder's coordinates and not the
    // component's own.
    withDesignLocked([&] { screen = component->fView->Parent()->ConvertToScreen(point); });
    return screen;
}
