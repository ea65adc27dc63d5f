/*
 * Runs one window: its frame, title and size limits, the tree of views under a top view it owns,
 * and the delivery of input, drawing and frame events to those views. Messages enter through
 * DispatchMessage, which passes each kind to a helper that picks the target view and calls its
 * hook. Moves, resizes, title changes and minimizing change the window's own state at once and are
 * told to BDesktop only while the window is on it, between Show and LeaveDesktop. Redraws and
 * frame notices are coalesced: a pending flag keeps one message queued, and its handler reads the
 * state current by then. The view pointers for focus, mouse and default button are not owned, and
 * ViewDetached clears those that name the detached view.
 */
#include <Window.h>

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <Control.h>
#include <Desktop.h>
#include <DisplayBackend.h>
#include <MenuBar.h>
#include <MenuSession.h>
#include <Message.h>
#include <Messenger.h>
#include <PulseTimer.h>
#include <TextControl.h>
#include <View.h>
#include <WindowCanvas.h>
#include <WindowMessages.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The views Tab visits, in the tree's order: navigable, and enabled when they are controls.
void CollectNavigable(BView* view, std::vector<BView*>* views) {
    // Null for a view that is no control, which then qualifies by its flag alone.
    const BControl* control = dynamic_cast<const BControl*>(view);
    if ((view->Flags() & B_NAVIGABLE) != 0 && (control == nullptr || control->IsEnabled()))
        views->push_back(view);
    // The descent does not depend on the view itself being taken, so a navigable child of a
    // disabled or plain view is still found.
    for (int32 index = 0; index < view->CountChildren(); index++)
        CollectNavigable(view->ChildAt(index), views);
}

}  // namespace

// The top view is sized by Bounds(), which reads fFrame. Members initialize in the order the class
// declares them, so fFrame has to stay declared ahead of fTopView.
BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title), fFrame(frame), fTitle(title != nullptr ? title : ""), fType(type),
      fFlags(flags), fWorkspaces(workspace),
      fTopView(std::make_unique<BView>(Bounds(), nullptr, B_FOLLOW_ALL_SIDES, 0)) {
    fTopView->fIsTopView = true;
    fTopView->AttachTo(this);
}

BWindow::~BWindow() {
    LeaveDesktop();
    // Destroys the views while the window's other members still exist, instead of leaving it to
    // the order of member destruction.
    fTopView.reset();
}

// The first call starts the looper; the atomic exchange lets one caller only do so. fShowLevel
// counts the hides still to be undone: at 2, one Show leaves 1 and changes nothing, the next
// reaches 0 and puts the window on the desktop. Further calls go below zero and need as many Hide
// calls to balance them.
void BWindow::Show() {
    if (!fStarted.exchange(true))
        Run();
    if (!Lock())
        return;
    if (--fShowLevel == 0) {
        // Set ahead of UpdatePulse, which starts no timer for a window off the desktop.
        fOnDesktop = true;
        BDesktop& desktop = BDesktop::Default();
        desktop.WindowShown(Token(), BMessenger(this), fFrame, Title(), fFlags, Thread());
        // Without a display there is no canvas, and Damage and UpdateIfNeeded then do nothing.
        if (DisplayBackend* display = desktop.Display()) {
            display->SetSizeLimits(Token(), BRect(fMinWidth, fMinHeight, fMaxWidth, fMaxHeight));
            // The canvas has to exist before the call to Damage, which drops the rectangle
            // otherwise.
            fCanvas = std::make_unique<WindowCanvas>(this);
            Damage(Bounds());
        }
        UpdatePulse();
    }
    Unlock();
}

void BWindow::Hide() {
    if (!Lock())
        return;
    // Only the step from 0 to 1 takes the window away; deeper hides just count.
    if (++fShowLevel == 1)
        LeaveDesktop();
    Unlock();
}

bool BWindow::IsHidden() const {
    return fShowLevel > 0;
}

// Takes the window off the desktop first and ends the looper last, with the application asked to
// quit in between when the window carries that flag.
void BWindow::Quit() {
    LeaveDesktop();
    if ((Flags() & B_QUIT_ON_WINDOW_CLOSE) != 0)
        be_app_messenger.SendMessage(B_QUIT_REQUESTED);
    BLooper::Quit();
}

bool BWindow::QuitRequested() {
    return true;
}

BRect BWindow::Frame() const {
    return fFrame;
}

BRect BWindow::Bounds() const {
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::MoveTo(BPoint where) {
    if (where == fFrame.LeftTop())
        return;
    fFrame.OffsetTo(where);
    // The last argument is false while DispatchNative applies a frame that came from the display,
    // so that the frame is not asked for there again.
    if (fOnDesktop)
        BDesktop::Default().WindowMoved(Token(), fFrame, !fFollowingDisplay);
    // The frame is already changed here; FrameMoved runs later, from the queued message, and
    // several moves before then give one call.
    PostCoalesced(B_WINDOW_MOVED, nullptr, &fMovedPending);
}

void BWindow::MoveTo(float x, float y) {
    MoveTo(BPoint(x, y));
}

void BWindow::MoveBy(float dx, float dy) {
    MoveTo(fFrame.left + dx, fFrame.top + dy);
}

// Clamps first and compares afterwards, so a request that the limits turn into the present size
// does nothing: at width 100 with a minimum of 100, asking for 40 ends here.
void BWindow::ResizeTo(float width, float height) {
    width = std::clamp(width, fMinWidth, fMaxWidth);
    height = std::clamp(height, fMinHeight, fMaxHeight);
    if (width == fFrame.Width() && height == fFrame.Height())
        return;
    fFrame.right = fFrame.left + width;
    fFrame.bottom = fFrame.top + height;
    fTopView->ResizeTo(width, height);
    if (fOnDesktop)
        BDesktop::Default().WindowMoved(Token(), fFrame, !fFollowingDisplay);
    if (fCanvas != nullptr) {
        // The canvas takes the new size before the whole of it is marked for redrawing.
        fCanvas->Resize(Bounds());
        Damage(Bounds());
    }
    PostCoalesced(B_WINDOW_RESIZED, nullptr, &fResizedPending);
}

void BWindow::ResizeBy(float dWidth, float dHeight) {
    ResizeTo(fFrame.Width() + dWidth, fFrame.Height() + dHeight);
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight) {
    // Each maximum is raised to at least its minimum, because std::clamp in ResizeTo needs ordered
    // bounds. A minimum of 200 with a maximum of 100 gives 200 for both.
    fMinWidth = std::max(0.0f, minWidth);
    fMaxWidth = std::max(fMinWidth, maxWidth);
    fMinHeight = std::max(0.0f, minHeight);
    fMaxHeight = std::max(fMinHeight, maxHeight);
    DisplayBackend* display = BDesktop::Default().Display();
    if (fOnDesktop && display != nullptr)
        display->SetSizeLimits(Token(), BRect(fMinWidth, fMinHeight, fMaxWidth, fMaxHeight));
    // Applies the new limits to the present size; nothing happens if it already fits.
    ResizeTo(fFrame.Width(), fFrame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) {
    if (minWidth != nullptr)
        *minWidth = fMinWidth;
    if (maxWidth != nullptr)
        *maxWidth = fMaxWidth;
    if (minHeight != nullptr)
        *minHeight = fMinHeight;
    if (maxHeight != nullptr)
        *maxHeight = fMaxHeight;
}

// Rounds down to whole coordinates: a width of 300 on a screen from 0 to 1919 gives 1619 / 2 =
// 809.5, so left becomes 809. A window larger than the screen gets a corner above or left of the
// screen's own.
void BWindow::CenterOnScreen() {
    const BRect screen = BDesktop::Default().Frame();
    MoveTo(std::floor(screen.left + (screen.Width() - fFrame.Width()) / 2),
        std::floor(screen.top + (screen.Height() - fFrame.Height()) / 2));
}

// Switches between the largest frame the screen and the limits allow and the frame held before. A
// window moved or resized since it was zoomed no longer equals the zoomed frame, so it zooms again
// and the newer frame is remembered.
void BWindow::Zoom() {
    if ((fFlags & (B_NOT_ZOOMABLE | B_NOT_RESIZABLE)) != 0)
        return;
    const BRect screen = BDesktop::Default().Frame();
    const BRect zoomed(screen.left, screen.top,
        screen.left + std::clamp(screen.Width(), fMinWidth, fMaxWidth),
        screen.top + std::clamp(screen.Height(), fMinHeight, fMaxHeight));
    BRect target = zoomed;
    if (fFrame == zoomed && fUnzoomedFrame.IsValid()) {
        target = fUnzoomedFrame;
        // A default BRect is invalid, which marks that no earlier frame is remembered.
        fUnzoomedFrame = BRect();
    } else {
        fUnzoomedFrame = fFrame;
    }
    Zoom(target.LeftTop(), target.Width(), target.Height());
}

void BWindow::Zoom(BPoint origin, float width, float height) {
    MoveTo(origin);
    ResizeTo(width, height);
}

void BWindow::Minimize(bool minimize) {
    if ((fFlags & B_NOT_MINIMIZABLE) != 0 || minimize == fMinimized)
        return;
    // Kept off the desktop too, though only a window on the desktop reports the change.
    fMinimized = minimize;
    if (fOnDesktop)
        BDesktop::Default().WindowMinimized(Token(), BMessenger(this), fFrame, minimize);
}

bool BWindow::IsMinimized() const {
    return fMinimized;
}

void BWindow::Activate(bool active) {
    if (fOnDesktop && !fMinimized)
        BDesktop::Default().ActivateWindow(Token(), active);
}

// Follows the B_WINDOW_ACTIVATED messages handled in DispatchWindowEvent; calling Activate does
// not change it directly.
bool BWindow::IsActive() const {
    return fActive;
}

void BWindow::SetPulseRate(bigtime_t rate) {
    fPulseRate = std::max<bigtime_t>(rate, 0);
    // UpdatePulse leaves a running timer alone, so the old one has to go for the new rate to
    // count. A rate of 0, or a negative one raised to 0, leaves pulsing off.
    fPulse.reset();
    UpdatePulse();
}

bigtime_t BWindow::PulseRate() const {
    return fPulseRate;
}

const char* BWindow::Title() const {
    return fTitle.c_str();
}

void BWindow::SetTitle(const char* title) {
    fTitle = title != nullptr ? title : "";
    SetName(fTitle.c_str());
    if (fOnDesktop)
        BDesktop::Default().WindowRetitled(Token(), fTitle.c_str());
}

window_type BWindow::Type() const {
    return fType;
}

uint32 BWindow::Flags() const {
    return fFlags;
}

uint32 BWindow::Workspaces() const {
    return fWorkspaces;
}

void BWindow::AddChild(BView* child, BView* before) {
    fTopView->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child) {
    return fTopView->RemoveChild(child);
}

BView* BWindow::ChildAt(int32 index) const {
    return fTopView->ChildAt(index);
}

int32 BWindow::CountChildren() const {
    return fTopView->CountChildren();
}

BView* BWindow::FindView(const char* name) const {
    return fTopView->FindView(name);
}

// A point that hits only the top view yields null, so callers treat bare window area as having no
// view.
BView* BWindow::FindView(BPoint where) const {
    BView* view = fTopView->ViewAt(where);
    return view != fTopView.get() ? view : nullptr;
}

BView* BWindow::CurrentFocus() const {
    return fFocus;
}

void BWindow::SetDefaultButton(BButton* button) {
    if (button == fDefaultButton)
        return;
    BButton* previous = fDefaultButton;
    // Changed before either button is told, so a button that asks DefaultButton() from MakeDefault
    // sees the new one, and a nested call with the same button returns at once.
    fDefaultButton = button;
    if (previous != nullptr)
        previous->MakeDefault(false);
    if (button != nullptr)
        button->MakeDefault(true);
}

BButton* BWindow::DefaultButton() const {
    return fDefaultButton;
}

void BWindow::UpdateIfNeeded() {
    if (fCanvas == nullptr || !fDamage.IsValid())
        return;
    // What a view damages while it draws is drawn by the next update.
    const BRect damage = fDamage;
    fDamage = BRect();
    const BRect drawn = fCanvas->Redraw(this, damage);
    DisplayBackend* display = BDesktop::Default().Display();
    if (drawn.IsValid() && display != nullptr)
        display->Present(Token(), drawn, fCanvas->Data(), fCanvas->Stride());
}

// Window coordinates start at the frame's left top corner: with the frame at (100, 50), the point
// (10, 20) is (110, 70) on screen. ConvertFromScreen subtracts the same offset.
BPoint BWindow::ConvertToScreen(BPoint point) const {
    return point + fFrame.LeftTop();
}

void BWindow::ConvertToScreen(BPoint* point) const {
    *point = ConvertToScreen(*point);
}

BRect BWindow::ConvertToScreen(BRect rect) const {
    return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

void BWindow::ConvertToScreen(BRect* rect) const {
    *rect = ConvertToScreen(*rect);
}

BPoint BWindow::ConvertFromScreen(BPoint point) const {
    return point - fFrame.LeftTop();
}

void BWindow::ConvertFromScreen(BPoint* point) const {
    *point = ConvertFromScreen(*point);
}

BRect BWindow::ConvertFromScreen(BRect rect) const {
    return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

void BWindow::ConvertFromScreen(BRect* rect) const {
    *rect = ConvertFromScreen(*rect);
}

// A helper that returns false has not used the message, which then goes on to the drop check and
// to BLooper. The other cases end here even when a field they look for is absent.
void BWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    switch (message->what) {
        case B_MOUSE_DOWN:
        case B_MOUSE_UP:
        case B_MOUSE_MOVED:
            if (DispatchMouse(message, handler))
                return;
            break;
        case B_VIEW_MOVED:
        case B_VIEW_RESIZED:
        case B_WINDOW_MOVED:
        case B_WINDOW_RESIZED:
        case kUpdate:
            if (DispatchFrameEvent(message, handler))
                return;
            break;
        case kIdleProbe:
            AnswerIdleProbe(message);
            return;
        case kRunTask:
            RunDesktopTask(message);
            return;
        case B_KEY_DOWN:
            DispatchKey(message);
            return;
        case B_KEY_UP:
            DispatchKeyUp(message);
            return;
        case B_MOUSE_WHEEL_CHANGED:
            DispatchWheel(message);
            return;
        case B_PULSE:
            PulseViews(fTopView.get());
            return;
        case B_WINDOW_ACTIVATED:
        case B_ZOOM:
        case B_MINIMIZE:
            DispatchWindowEvent(message);
            return;
        case DisplayBackend::kNativeMoved:
        case DisplayBackend::kNativeResized:
            DispatchNative(message);
            return;
    }
    // A drop sent to the window is passed to the view under the drop point; one already addressed
    // to another handler goes to it through BLooper.
    if (message->WasDropped() && handler == this) {
        DispatchDrop(message);
        return;
    }
    BLooper::DispatchMessage(message, handler);
}

void BWindow::FrameMoved(BPoint) {}

void BWindow::FrameResized(float, float) {}

void BWindow::WindowActivated(bool) {}

void BWindow::DispatchWindowEvent(BMessage* message) {
    bool flag = false;
    switch (message->what) {
        case B_WINDOW_ACTIVATED:
            // A repeated report of the same state is ignored, so the hooks run once per change,
            // and with fActive already updated.
            if (message->FindBool("active", &flag) == B_OK && flag != fActive) {
                fActive = flag;
                WindowActivated(flag);
                ActivateViews(fTopView.get(), flag);
            }
            return;
        case B_ZOOM:
            Zoom();
            return;
        case B_MINIMIZE:
            if (message->FindBool("minimize", &flag) == B_OK)
                Minimize(flag);
            return;
    }
}

// Keeps a timer exactly while the window is on the desktop, the rate is above zero and a view has
// asked for pulses. Call it after changing one of the three.
void BWindow::UpdatePulse() {
    const bool wanted = fOnDesktop && fPulseRate > 0 && fPulseNeeded;
    if (!wanted)
        fPulse.reset();
    else if (fPulse == nullptr)
        fPulse = std::make_unique<PulseTimer>(BMessenger(this), fPulseRate);
}

// Returns false only when the message has no screen point. A handler that is a view of this window
// is taken as the target; otherwise the screen point decides.
bool BWindow::DispatchMouse(BMessage* message, BHandler* handler) {
    BPoint screenWhere;
    if (message->FindPoint("screen_where", &screenWhere) != B_OK)
        return false;
    BView* view = dynamic_cast<BView*>(handler);
    if (view == nullptr || view->Window() != this)
        view = FindView(ConvertFromScreen(screenWhere));
    // A press away from the menus open closes them.
    if (message->what == B_MOUSE_DOWN)
        MenuSession::PressedIn(this, view);
    // Copied before the release clears the grab, so the grabbing view still gets its MouseUp, and
    // a grab set during that call is not wiped out afterwards.
    BView* grab = fMouseGrab;
    if (message->what == B_MOUSE_UP)
        fMouseGrab = nullptr;
    // A press is not redirected: it goes to the view found above, even during a grab.
    if (grab != nullptr && message->what != B_MOUSE_DOWN) {
        view = grab;
        if (message->what == B_MOUSE_MOVED) {
            // Crossing its edge the grabbing view enters and exits as it would ungrabbed.
            const BPoint where = view->ConvertFromScreen(screenWhere);
            const bool inside = view->Bounds().Contains(where);
            const bool wasInside = fMouseView == view;
            // No other view is entered during a grab. When the pointer leaves the grabbing view,
            // the first move reports B_EXITED_VIEW and clears this, so the following ones report
            // B_OUTSIDE_VIEW until it returns.
            fMouseView = inside ? view : nullptr;
            view->MouseMoved(where,
                inside ? (wasInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
                       : (wasInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW),
                nullptr);
            return true;
        }
    }
    // Runs for a null view too, so that the view the pointer left learns of it.
    if (message->what == B_MOUSE_MOVED) {
        DispatchMouseMoved(view, screenWhere);
        return true;
    }
    if (view == nullptr)
        return true;
    const BPoint where = view->ConvertFromScreen(screenWhere);
    // Adding a point under a name already present would append a second value, and readers would
    // still find the first. Removing it leaves only the position in the view's own coordinates.
    message->RemoveName("where");
    message->AddPoint("where", where);
    if (message->what == B_MOUSE_DOWN)
        view->MouseDown(where);
    else
        view->MouseUp(where);
    return true;
}

namespace {

// The modifiers that tell one shortcut on a key from another. Control is not among them: a
// display may give it as the command key too.
const uint32 kShortcutModifiers = B_SHIFT_KEY | B_OPTION_KEY;

// Folds ASCII letters only, 'C' to 'c'. Larger values pass unchanged, as std::tolower is undefined
// for values outside the range of unsigned char.
uint32 LowerKey(uint32 key) {
    return key < 0x80 ? static_cast<uint32>(std::tolower(static_cast<int>(key))) : key;
}

}  // namespace

// Takes ownership of the message and replaces a shortcut with the same key and modifiers. 'S' with
// command and shift is stored as 's' with shift, the form DispatchKey compares with.
void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message) {
    RemoveShortcut(key, modifiers);
    fShortcuts.push_back(Shortcut{
        LowerKey(key), modifiers & kShortcutModifiers, std::unique_ptr<BMessage>(message)});
}

void BWindow::SetKeyMenuBar(BMenuBar* bar) {
    fKeyMenuBar = bar;
}

BMenuBar* BWindow::KeyMenuBar() const {
    return fKeyMenuBar;
}

// Returns whether an item was found, not whether invoking it succeeded.
bool BWindow::RunMenuShortcut(uint32 key, uint32 modifiers) {
    BMenuItem* item = fKeyMenuBar != nullptr
                          ? fKeyMenuBar->FindShortcut(key, modifiers & kShortcutModifiers)
                          : nullptr;
    if (item == nullptr)
        return false;
    item->Invoke();
    return true;
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers) {
    const uint32 lower = LowerKey(key);
    modifiers &= kShortcutModifiers;
    std::erase_if(fShortcuts, [&](const Shortcut& shortcut) {
        return shortcut.key == lower && shortcut.modifiers == modifiers;
    });
}

// Offers the key to one taker after another and stops at the first that uses it: open menus,
// shortcuts, Tab navigation, the default button, then the focus view. The order decides who wins,
// so moving a step changes what keys do.
void BWindow::DispatchKey(BMessage* message) {
    const char* bytes = "";
    message->FindString("bytes", &bytes);
    int32 modifiers = 0;
    message->FindInt32("modifiers", &modifiers);
    const uint32 held = static_cast<uint32>(modifiers);
    // Escape closes the menus open, wherever the keyboard is.
    if (bytes[0] == B_ESCAPE && MenuSession::IsOpen()) {
        MenuSession::Close();
        return;
    }
    // The command key with Escape opens the key menu bar's first menu, for the keyboard.
    if (bytes[0] == B_ESCAPE && (held & B_COMMAND_KEY) != 0 && fKeyMenuBar != nullptr) {
        fKeyMenuBar->StartMenuBar(0);
        return;
    }
    // So do the keys that move through them.
    if ((held & B_COMMAND_KEY) == 0 && MenuSession::KeyDown(bytes[0]))
        return;
    if ((held & B_COMMAND_KEY) != 0) {
        // The cast keeps a byte of 0x80 or more from being sign extended where char is signed:
        // 0xC3 has to become 195, not 0xFFFFFFC3.
        const uint32 key = LowerKey(static_cast<unsigned char>(bytes[0]));
        for (const Shortcut& shortcut : fShortcuts) {
            // Shift and option must match exactly, while control is masked out: command with
            // control and S still finds a plain 's' shortcut, command with shift and S does not.
            if (shortcut.key == key && shortcut.modifiers == (held & kShortcutModifiers)) {
                // Posted, not handled on the spot, and the shortcut keeps its message for the next
                // press.
                PostMessage(shortcut.message.get());
                return;
            }
        }
        // The window's own shortcuts come first; the menu bar is asked only when none matched.
        if (RunMenuShortcut(key, held))
            return;
    }
    // With command or option held, Tab is left for the steps below.
    if (bytes[0] == B_TAB && (modifiers & (B_COMMAND_KEY | B_OPTION_KEY)) == 0) {
        NavigateFocus((modifiers & B_SHIFT_KEY) != 0);
        return;
    }
    if (PressDefaultButton(bytes))
        return;
    if (fFocus != nullptr)
        fFocus->KeyDown(bytes, static_cast<int32>(strlen(bytes)));
}

void BWindow::DispatchKeyUp(BMessage* message) {
    const char* bytes = "";
    message->FindString("bytes", &bytes);
    if (fFocus != nullptr)
        fFocus->KeyUp(bytes, static_cast<int32>(strlen(bytes)));
}

// Prefers the view under the pointer, then the focus view, then the window itself.
void BWindow::DispatchWheel(BMessage* message) {
    BPoint screenWhere;
    BView* view = nullptr;
    if (message->FindPoint("screen_where", &screenWhere) == B_OK)
        view = FindView(ConvertFromScreen(screenWhere));
    if (view == nullptr)
        view = fFocus;
    BLooper::DispatchMessage(message, view != nullptr ? static_cast<BHandler*>(view) : this);
}

void BWindow::ActivateViews(BView* view, bool active) {
    // The top view belongs to the window, so its hook is passed over and only its descendants are
    // told.
    if (view != fTopView.get())
        view->WindowActivated(active);
    for (int32 index = 0; index < view->CountChildren(); index++)
        ActivateViews(view->ChildAt(index), active);
}

void BWindow::PulseViews(BView* view) {
    if ((view->Flags() & B_PULSE_NEEDED) != 0)
        view->Pulse();
    for (int32 index = 0; index < view->CountChildren(); index++)
        PulseViews(view->ChildAt(index));
}

// Takes a lone Enter, and only with an enabled default button. A focused button keeps the key for
// itself, so false sends it on to the focus view.
bool BWindow::PressDefaultButton(const char* bytes) {
    if (bytes[0] != B_ENTER || bytes[1] != '\0' || fDefaultButton == nullptr ||
        !fDefaultButton->IsEnabled() || dynamic_cast<BButton*>(fFocus) != nullptr)
        return false;
    // A text control's text view invokes the control first.
    if (fFocus != nullptr && dynamic_cast<BTextControl*>(fFocus->Parent()) != nullptr)
        fFocus->KeyDown(bytes, 1);
    fDefaultButton->KeyDown(bytes, 1);
    return true;
}

void BWindow::NavigateFocus(bool backward) {
    std::vector<BView*> views;
    CollectNavigable(fTopView.get(), &views);
    if (views.empty())
        return;
    const int32 count = static_cast<int32>(views.size());
    // The start value serves when the focus is on none of the collected views: the first going
    // forward, the last going backward.
    int32 index = backward ? count - 1 : 0;
    for (int32 at = 0; at < count; at++) {
        if (views[at] == fFocus)
            index = (at + (backward ? count - 1 : 1)) % count;
    }
    views[index]->MakeFocus(true);
}

// The window takes on the frame its native window has without asking the display for it back:
// reported before a frame of the window's own reached the display (the window manager's maximize
// and restore ahead of the zoom they asked for), it would undo that frame there.
void BWindow::DispatchNative(BMessage* message) {
    // MoveTo and ResizeTo read this flag while they run, so it has to be cleared again on both
    // ways out.
    fFollowingDisplay = true;
    if (message->what == DisplayBackend::kNativeMoved) {
        BPoint where;
        if (message->FindPoint("where", &where) == B_OK)
            MoveTo(where);
        fFollowingDisplay = false;
        return;
    }
    float width = 0;
    float height = 0;
    const bool found = message->FindFloat("width", &width) == B_OK &&
                       message->FindFloat("height", &height) == B_OK;
    if (found)
        ResizeTo(width, height);
    // Cleared before the check below, which does want the display told. With a minimum width of
    // 100, a native width of 50 leaves the frame at 100 and the two differ. Comparing sizes
    // catches this even when ResizeTo returned early because the frame was already 100 wide.
    fFollowingDisplay = false;
    // A size past the window's limits goes back to the display as the size it took.
    if (found && fOnDesktop && (fFrame.Width() != width || fFrame.Height() != height))
        BDesktop::Default().WindowMoved(Token(), fFrame);
}

// Tells the old view of the exit before the new one of its entry. A null view means the pointer is
// over no view, and then only the exit is sent.
void BWindow::DispatchMouseMoved(BView* view, BPoint screenWhere) {
    BView* previous = fMouseView;
    fMouseView = view;
    if (previous != nullptr && previous != view)
        previous->MouseMoved(previous->ConvertFromScreen(screenWhere), B_EXITED_VIEW, nullptr);
    if (view != nullptr) {
        view->MouseMoved(view->ConvertFromScreen(screenWhere),
            view == previous ? B_INSIDE_VIEW : B_ENTERED_VIEW, nullptr);
    }
}

bool BWindow::DispatchFrameEvent(BMessage* message, BHandler* handler) {
    if (handler == this) {
        if (message->what == kUpdate) {
            // The pending flags are cleared before the hooks run, so a change made inside a hook
            // can queue a new event instead of being lost.
            fUpdatePending = false;
            UpdateIfNeeded();
            return true;
        }
        if (message->what == B_WINDOW_MOVED) {
            fMovedPending = false;
            FrameMoved(fFrame.LeftTop());
            return true;
        }
        if (message->what == B_WINDOW_RESIZED) {
            fResizedPending = false;
            FrameResized(fFrame.Width(), fFrame.Height());
            return true;
        }
        return false;
    }
    // A message for a handler that is no view of this window is left to BLooper.
    BView* view = dynamic_cast<BView*>(handler);
    if (view == nullptr || view->Window() != this)
        return false;
    // The view's current frame: later moves coalesced into this one event.
    switch (message->what) {
        case B_VIEW_MOVED:
            view->fMovedPending = false;
            view->FrameMoved(view->Frame().LeftTop());
            return true;
        case B_VIEW_RESIZED:
            view->fResizedPending = false;
            view->FrameResized(view->Frame().Width(), view->Frame().Height());
            return true;
        case kUpdate:
            view->fUpdatePending = false;
            view->DrawTree();
            return true;
    }
    return false;
}

void BWindow::DispatchDrop(BMessage* message) {
    BView* view = FindView(ConvertFromScreen(message->DropPoint()));
    BLooper::DispatchMessage(message, view != nullptr ? static_cast<BHandler*>(view) : this);
}

void BWindow::AnswerIdleProbe(BMessage* message) {
    int32 probe = 0;
    // Reports whether the queue is empty behind the probe, that is, whether the window has nothing
    // further waiting.
    if (message->FindInt32("probe", &probe) == B_OK)
        BDesktop::Default().ProbeAnswered(probe, CountQueuedMessages() == 0);
}

void BWindow::RunDesktopTask(BMessage* message) {
    int32 task = 0;
    if (message->FindInt32("task", &task) == B_OK)
        BDesktop::Default().RunTask(task, this);
}

// The first view that needs pulses starts them; later ones find the flag set and share the same
// timer.
void BWindow::NotePulseNeed(BView* view) {
    if ((view->Flags() & B_PULSE_NEEDED) == 0 || fPulseNeeded)
        return;
    fPulseNeeded = true;
    UpdatePulse();
}

// One view may fill several of these roles, so each is checked by itself. The focus is cleared
// directly, not through SetFocus, so the leaving view gets no MakeFocus call and no redraw from
// here.
void BWindow::ViewDetached(BView* view) {
    if (fFocus == view)
        fFocus = nullptr;
    if (fMouseView == view)
        fMouseView = nullptr;
    if (fMouseGrab == view)
        fMouseGrab = nullptr;
    if (fDefaultButton == view)
        fDefaultButton = nullptr;
    if (fKeyMenuBar == view)
        fKeyMenuBar = nullptr;
}

void BWindow::SetFocus(BView* view) {
    BView* previous = fFocus;
    if (previous == view)
        return;
    // Set before the previous view is told, so that CurrentFocus() already names the new view when
    // its MakeFocus(false) runs.
    fFocus = view;
    // The focus mark moves with the focus.
    for (BView* marked : {previous, view}) {
        if (marked != nullptr && HasCanvas())
            Damage(marked->WindowRect(marked->Bounds()));
    }
    // Lets an overriding MakeFocus see that the view lost the focus.
    if (previous != nullptr)
        previous->MakeFocus(false);
}

void BWindow::Damage(BRect rect) {
    if (fCanvas == nullptr || !rect.IsValid())
        return;
    // Keeps one rectangle around all the damage: (0, 0, 10, 10) and (50, 50, 60, 60) become (0, 0,
    // 60, 60). An invalid fDamage means nothing is waiting, so the new rectangle replaces it.
    fDamage = fDamage.IsValid() ? fDamage | rect : rect;
    PostCoalesced(kUpdate, nullptr, &fUpdatePending);
}

bool BWindow::HasCanvas() const {
    return fCanvas != nullptr;
}

// Queues an event unless the same one is already waiting. The flag is set only if posting worked,
// so after a failure the next change tries again. The code that handles the event has to clear the
// flag, or no more would follow.
void BWindow::PostCoalesced(uint32 what, BHandler* target, bool* pending) {
    // A window that has not run yet has no thread to handle the event.
    if (!fStarted || *pending)
        return;
    BMessage event(what);
    *pending = PostMessage(&event, target) == B_OK;
}

// Called from Hide, Quit and the destructor, so a second call returns at once. An update still
// queued finds no canvas and draws nothing, and the next Show makes a new canvas and damages all
// of it.
void BWindow::LeaveDesktop() {
    if (!fOnDesktop)
        return;
    fOnDesktop = false;
    fPulse.reset();
    fCanvas.reset();
    fDamage = BRect();
    BDesktop::Default().WindowHidden(Token());
}
