#ifndef KORVALINT_WINDOW_H
#define KORVALINT_WINDOW_H

// A looper with a frame on the desktop and a tree of views; it runs its own thread once shown.
#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class BButton;
class BMenuBar;
class BView;
class PulseTimer;
class WindowCanvas;

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
        uint32 workspace = B_CURRENT_WORKSPACE);
    // Runs in the window's thread when it quits: leaves the desktop and deletes every view.
    ~BWindow() override;

    // The first Show starts the thread; Show and Hide nest (two Hides need two Shows).
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;
    // Leaves the desktop, then quits as a looper does (the window is deleted in its own thread).
    void Quit() override;
    // The close box asks this through B_QUIT_REQUESTED; true lets the window close.
    bool QuitRequested() override;

    // Frame in screen coordinates; Bounds in the window's own (left-top 0, 0).
    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(BPoint where);
    void MoveTo(float x, float y);
    void MoveBy(float dx, float dy);
    // The views directly in the window follow by their resizing modes.
    void ResizeTo(float width, float height);
    void ResizeBy(float dWidth, float dHeight);

    // The smallest and largest size the window takes (no limits at first: 0 to the largest
    // float); a resize, by the program or on the display, stays within them, and the window is
    // resized into them now.
    void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
    void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight);
    // Moves the window so that it stands in the middle of the screen, on whole units.
    void CenterOnScreen();
    // Zoom(): the window's zoomed frame, the screen's within the size limits (or back to the
    // frame it had before, when it has that frame already), through the hook below; nothing for
    // a B_NOT_ZOOMABLE or B_NOT_RESIZABLE window. The display's maximize button calls it too.
    void Zoom();
    // Moves the window to `origin` and resizes it; a subclass may zoom otherwise.
    virtual void Zoom(BPoint origin, float width, float height);
    // Minimized, a window leaves the screen (the display minimizes its native window) without
    // being hidden; Minimize(false) brings it back. Nothing for a B_NOT_MINIMIZABLE window.
    virtual void Minimize(bool minimize);
    bool IsMinimized() const;
    // Brings the window to the front and gives it the keyboard (false: sends it behind the
    // others); it hears of it through WindowActivated once the desktop has made the change.
    void Activate(bool active = true);
    // The front window of the desktop, or on a display the one with the keyboard.
    bool IsActive() const;
    // B_PULSE for the views with B_PULSE_NEEDED, every `rate` microseconds (500000 at first)
    // while the window is shown; 0 stops it.
    void SetPulseRate(bigtime_t rate);
    bigtime_t PulseRate() const;

    const char* Title() const;
    // Also the native window's title on a display.
    void SetTitle(const char* title);
    window_type Type() const;
    uint32 Flags() const;
    uint32 Workspaces() const;

    // The views directly in the window; the window owns them.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    // Anywhere in the tree, by name.
    BView* FindView(const char* name) const;
    // The deepest view containing `where` (window coordinates), or NULL.
    BView* FindView(BPoint where) const;
    BView* CurrentFocus() const;
    // The button that Enter presses (NULL: none); it must be in this window. The previous one
    // stops being the default.
    void SetDefaultButton(BButton* button);
    BButton* DefaultButton() const;
    // Draws what is damaged now, in the calling thread, instead of when the queued update is
    // handled; the caller holds the window's lock. Nothing to do on the headless desktop.
    void UpdateIfNeeded();

    BPoint ConvertToScreen(BPoint point) const;
    void ConvertToScreen(BPoint* point) const;
    BRect ConvertToScreen(BRect rect) const;
    void ConvertToScreen(BRect* rect) const;
    BPoint ConvertFromScreen(BPoint point) const;
    void ConvertFromScreen(BPoint* point) const;
    BRect ConvertFromScreen(BRect rect) const;
    void ConvertFromScreen(BRect* rect) const;

    // A key pressed with B_COMMAND_KEY and exactly `modifiers` among shift and option
    // posts a copy of `message` to the window instead of reaching the focus view; `key` is the
    // character, letters in either case. The window owns `message`; a second shortcut on the
    // same key and modifiers replaces the first.
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
    // The menu bar whose items' shortcuts the window runs, as it runs its own shortcuts (NULL:
    // none); the first menu bar added to the window becomes it.
    void SetKeyMenuBar(BMenuBar* bar);
    BMenuBar* KeyMenuBar() const;
    void RemoveShortcut(uint32 key, uint32 modifiers);

    // Mouse messages go to the view under the point (or their target view), in view coordinates;
    // a key to a matching shortcut, else to the focus view's KeyDown; frame events to
    // FrameMoved/FrameResized; a dropped message to the MessageReceived of the view under its drop
    // point; everything else to the looper's dispatch.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // Hooks, in the window's thread, after the window has moved or been resized.
    virtual void FrameMoved(BPoint newPosition);
    virtual void FrameResized(float newWidth, float newHeight);
    // In the window's thread, when it has become the active window or stopped being it; each
    // view's WindowActivated follows.
    virtual void WindowActivated(bool active);

private:
    friend class BView;

    struct Shortcut {
        uint32 key;  // lower case
        uint32 modifiers;
        std::unique_ptr<BMessage> message;
    };

    bool DispatchMouse(BMessage* message, BHandler* handler);
    void DispatchMouseMoved(BView* view, BPoint screenWhere);
    void DispatchKey(BMessage* message);
    void DispatchKeyUp(BMessage* message);
    // A key with the command key that chooses an item of the key menu bar; false when none does.
    bool RunMenuShortcut(uint32 key, uint32 modifiers);
    // To the view under the pointer (or the focus view), whose MessageReceived scrolls.
    void DispatchWheel(BMessage* message);
    // Pulse for every view of the subtree with B_PULSE_NEEDED.
    void PulseViews(BView* view);
    // WindowActivated for every view of the subtree.
    void ActivateViews(BView* view, bool active);
    // Enter, when there is an enabled default button and no other button has the focus: a
    // focused text control takes it first (and invokes), then the default button is pressed.
    bool PressDefaultButton(const char* bytes);
    // Tab: the next (or, `backward`, the previous) navigable view in the tree takes the focus.
    void NavigateFocus(bool backward);
    void DispatchNative(BMessage* message);
    bool DispatchFrameEvent(BMessage* message, BHandler* handler);
    void DispatchDrop(BMessage* message);
    void AnswerIdleProbe(BMessage* message);
    void RunDesktopTask(BMessage* message);
    // A view attached, or its flags set: the window pulses from the first view that needs it.
    void NotePulseNeed(BView* view);
    void ViewDetached(BView* view);
    void DispatchWindowEvent(BMessage* message);
    // Runs the pulse timer while the window is shown, has a pulse rate and a view that needs
    // pulses; stops it otherwise.
    void UpdatePulse();
    void SetFocus(BView* view);
    // Marks part of the window (window coordinates) to be drawn again on the display, with one
    // update queued for all of it.
    void Damage(BRect rect);
    bool HasCanvas() const;
    // Posts `what` to `target` (NULL: the window) unless one is still queued there (`*pending`),
    // so repeated changes coalesce into one event.
    void PostCoalesced(uint32 what, BHandler* target, bool* pending);
    void LeaveDesktop();

    // Everything below is guarded by the window's lock.
    BRect fFrame;
    std::string fTitle;
    window_type fType;
    uint32 fFlags;
    uint32 fWorkspaces;
    int32 fShowLevel = 1;                // hidden while > 0
    std::atomic<bool> fStarted = false;  // Show has run the thread; read unlocked by lock checks
    bool fOnDesktop = false;
    bool fFollowingDisplay = false;  // while a frame the display reported is taken on
    bool fMovedPending = false;
    bool fResizedPending = false;
    std::unique_ptr<BView> fTopView;    // the root of the view tree
    BView* fFocus = nullptr;            // in the tree, not owned
    BView* fMouseView = nullptr;        // the view the pointer was last seen over, not owned
    BView* fMouseGrab = nullptr;        // gets every mouse message until the release, not owned
    BButton* fDefaultButton = nullptr;  // in the tree, not owned
    BMenuBar* fKeyMenuBar = nullptr;    // in the tree, not owned
    // The picture the display shows, while the window is shown on one; NULL headless.
    std::unique_ptr<WindowCanvas> fCanvas;
    BRect fDamage;  // what the next update draws, window coordinates; invalid when nothing
    bool fUpdatePending = false;
    std::vector<Shortcut> fShortcuts;
    float fMinWidth = 0;
    float fMaxWidth = std::numeric_limits<float>::max();
    float fMinHeight = 0;
    float fMaxHeight = std::numeric_limits<float>::max();
    BRect fUnzoomedFrame;  // the frame before the last zoom; invalid when not zoomed
    bool fMinimized = false;
    bool fActive = false;
    bigtime_t fPulseRate = 500000;
    bool fPulseNeeded = false;           // a view with B_PULSE_NEEDED was attached
    std::unique_ptr<PulseTimer> fPulse;  // while pulses run
};

#endif
