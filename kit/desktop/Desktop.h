#ifndef KORVALINT_DESKTOP_H
#define KORVALINT_DESKTOP_H

// The headless stand-in for the display and the user: the screen, the shown windows in z-order,
// the pointer and its buttons, the drag in progress, and who answers alerts.
//
// How a test drives it (every input is asynchronous; sync with WaitUntilHandled, never sleep):
//
//     BDesktop& desktop = BDesktop::Default();
//     BMessenger window(myWindow);                 // hold messengers, not pointers
//     desktop.MoveMouse(BPoint(120, 80));          // screen coordinates
//     desktop.ScriptMouse({{BPoint(200, 90), B_PRIMARY_MOUSE_BUTTON}, {BPoint(210, 95), 0}});
//     desktop.PressMouse();                        // B_MOUSE_DOWN to the window under the pointer
//     desktop.WaitUntilHandled(window);            // MouseDown (and a resize loop) has run
//     desktop.ReleaseMouse();                      // ends a drag: drops its message
//     desktop.WaitUntilHandled(dropWindow);
//     desktop.PressButton(window, "butValidate");  // invokes the control named so
//     desktop.WaitUntilIdle(window);               // and the message it sent the window
//     desktop.CloseWindow(window);                 // the close box: B_QUIT_REQUESTED
//     desktop.SetAlertResponder([](BAlert* alert) { return 1; });
//
// GetMouse in any window consumes the scripted states in order and then reports the live state
// (the one MoveMouse, PressMouse and ReleaseMouse set); consuming a state does not change the
// live one. On a display, where the real pointer runs ahead of the window's thread, GetMouse
// then reports each state the pointer went through since the last press in order (the press,
// the moves with a button held, the release), so a view tracking a press sees it held however
// late its MouseDown runs; and a drag started after its release ends at once, dropped where the
// button went up. The desktop locks a window only to draw it for a screenshot, never while
// holding its own mutex: the window under a point is found from the frames the windows report,
// and the view under it is found in the window's own thread.
#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Rect.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BAlert;
class BWindow;
class DisplayBackend;

class BDesktop {
public:
    // A pointer position (screen coordinates) and the buttons held.
    struct MouseState {
        BPoint where;
        uint32 buttons = 0;
    };
    // Chooses a button of an alert and returns its index; runs in the thread that called Go (an
    // asynchronous alert's own thread) and may block it. The alert is valid for the call. A
    // negative answer leaves the choice to input: the alert waits for a click on a button, Enter
    // or a shortcut key, as on a display.
    typedef std::function<int32(BAlert* alert)> alert_responder;

    // The one desktop of the process.
    static BDesktop& Default();

    BDesktop(const BDesktop&) = delete;
    BDesktop& operator=(const BDesktop&) = delete;

    // The screen: headless 1024 x 768, (0, 0, 1023, 767); on a display, the display's bounds.
    BRect Frame() const;
    // True when the windows are shown on the user's display (DISPLAY or WAYLAND_DISPLAY set, or
    // KORVALINT_DESKTOP=display), false on the headless desktop (no display, or
    // KORVALINT_DESKTOP=headless). The scripting calls below work on either.
    bool HasDisplay() const;

    // Shown windows, front first.
    int32 CountWindows() const;
    BMessenger WindowAt(int32 index) const;
    // The frontmost shown window whose frame contains `screenPoint`; invalid when none. To reach
    // the deepest view, lock the window and call FindView(ConvertFromScreen(screenPoint)).
    BMessenger WindowAt(BPoint screenPoint) const;

    // The live pointer.
    BPoint MousePosition() const;
    uint32 MouseButtons() const;
    // Posts B_MOUSE_MOVED to the window under the new position (and to the one it left), so the
    // views there see MouseMoved with entered/inside/exited transits.
    void MoveMouse(BPoint screenPoint);
    // Holds `buttons` down and posts B_MOUSE_DOWN to the window under the pointer, which brings it
    // to the front; its view under the pointer gets MouseDown in the window's thread. Returns
    // without waiting. B_ERROR when no window is under the pointer.
    // `clicks` counts the presses of a double (2) or triple click, as "clicks" carries it.
    status_t PressMouse(uint32 buttons = B_PRIMARY_MOUSE_BUTTON, int32 clicks = 1);
    // Lets go of every button. A drag in progress ends: a copy of its message, with WasDropped
    // and DropPoint (the pointer) set, goes to the window under the pointer and the
    // MessageReceived of its view there; with no window there the drag is dropped silently.
    // Without a drag, B_MOUSE_UP goes to the window under the pointer. B_ERROR when no window is
    // under the pointer.
    status_t ReleaseMouse();
    // Appends states that successive GetMouse calls consume before the live state.
    void ScriptMouse(const std::vector<MouseState>& states);
    void ClearMouseScript();
    int32 CountScriptedStates() const;
    bool IsDragging() const;
    // A copy of the message being dragged; what is 0 when there is no drag.
    BMessage DraggedMessage() const;

    // By view name, in the window's thread: invoke the control named so (as a click would), or
    // replace a text control's text (as selecting all and typing would). A name not found is
    // reported on standard error there. B_BAD_PORT_ID when the window is gone. The window itself
    // knows nothing of this: the desktop sends it the job to run.
    status_t PressButton(const BMessenger& window, const char* viewName);
    status_t TypeText(const BMessenger& window, const char* viewName, const char* text);
    // A key press: posts B_KEY_DOWN ("bytes": the UTF-8 character or one of the key codes of
    // InterfaceDefs.h, "modifiers") to the front window, which runs a matching shortcut or gives it
    // to its focus view's KeyDown; Tab moves the focus there. B_ERROR when no window is shown.
    status_t PressKey(const char* bytes, uint32 modifiers = 0);
    // The key let go of: B_KEY_UP, as PressKey sends B_KEY_DOWN, to the front window's focus
    // view's KeyUp.
    status_t ReleaseKey(const char* bytes, uint32 modifiers = 0);
    // The wheel turned by notches (positive: down, or right): B_MOUSE_WHEEL_CHANGED
    // ("be:wheel_delta_x", "be:wheel_delta_y") to the window under the pointer, which hands it
    // to the MessageReceived of its view there. B_ERROR when no window is under the pointer.
    status_t TurnWheel(float deltaX, float deltaY);
    // The modifier keys held: the last key message's, as modifiers() reports them.
    uint32 Modifiers() const;
    // The text that copy and paste share: be_clipboard's "text/plain" (and so, on a display,
    // the display's clipboard).
    void SetClipboard(const char* text);
    std::string Clipboard() const;
    // The close box: posts B_QUIT_REQUESTED.
    status_t CloseWindow(const BMessenger& window);

    // Installs the responder that answers alerts (NULL/empty: none) and returns the previous one.
    alert_responder SetAlertResponder(alert_responder responder);

    // Pictures as PNG files: one window's content (its bounds; any window, shown or not), or the
    // whole screen (the shown windows' contents, back to front, over B_DESKTOP_COLOR; no borders
    // or tabs). A rectangle covers right - left + 1 pixels, as the screen's (0, 0, 1023, 767) is
    // 1024 x 768: a window with bounds (0, 0, 100, 100) gives 101 x 101. Each window is locked
    // while it is drawn, and its views' Draw runs in the calling thread then: call with no other
    // window locked. B_BAD_PORT_ID when the window is gone, B_BAD_VALUE for a looper that is no
    // window or a NULL path, the file's error when it cannot be written.
    status_t WriteScreenshot(const char* path);
    status_t WriteScreenshot(const BMessenger& window, const char* path);

    // Blocks until the looper has handled every message posted to it before the call.
    status_t WaitUntilHandled(const BMessenger& looper) const;
    // Blocks until a window has handled those and every message it posted to itself meanwhile
    // (a pressed button's message to its own window, say): its queue is empty. B_BAD_PORT_ID when
    // the window is gone (it may have quit meanwhile); B_BAD_VALUE for a looper that is no window.
    status_t WaitUntilIdle(const BMessenger& window);

private:
    friend class BAlert;
    friend class BView;
    friend class BWindow;
    friend class ClipboardStore;
    friend class DisplayBackend;

    struct Entry {
        int32 token;
        BMessenger messenger;
        BRect frame;
        thread_id thread;  // the window's own
        int32 owner = -1;  // the window this one stays in front of (an alert's), or -1
    };
    struct Drag {
        BMessage message;
        BPoint offset;  // of the pointer in the drag rectangle
    };

    BDesktop();
    ~BDesktop();

    // Called by windows, with their own lock held (the window lock is always taken first).
    void WindowShown(int32 token, const BMessenger& window, BRect frame, const char* title,
        uint32 flags, thread_id thread);
    void WindowHidden(int32 token);
    // `toDisplay` false: the frame is the display's own report, so the display is not asked
    // for it back.
    void WindowMoved(int32 token, BRect frame, bool toDisplay = true);
    void WindowRetitled(int32 token, const char* title);
    // A minimized window leaves the list (and the display minimizes it); restored, it comes
    // back in front.
    void WindowMinimized(int32 token, const BMessenger& window, BRect frame, bool minimized);
    // To the front (`active`), or behind the others; the display raises its native window.
    void ActivateWindow(int32 token, bool active);
    // Called by the display: a native window got the keyboard, so its window is the active one.
    void WindowFocused(int32 token);
    // The display that shows the windows, or NULL on the headless desktop; set once at creation.
    DisplayBackend* Display() const;
    // Called by the display: the keys held changed; a key typed in the window that has the
    // keyboard, which need not be the front one.
    void SetModifiers(uint32 modifiers);
    status_t PressKeyIn(
        const BMessenger& window, const char* bytes, uint32 modifiers, uint32 what = B_KEY_DOWN);
    // Called by views through GetMouse and DragMessage. DragPointer is the pointer a drag starts
    // from: on a display the state GetMouse last reported, headless the live one.
    MouseState ReadMouse();
    BPoint DragPointer() const;
    void StartDrag(const BMessage& message, BPoint offset);
    // Called by a window's thread when it handles an idle probe.
    void ProbeAnswered(int32 probe, bool idle);
    // Queues `task` to the window, to run in its thread with it locked, behind what is queued
    // there. B_BAD_PORT_ID when the window is gone.
    status_t RunInWindowThread(const BMessenger& window, std::function<void(BWindow*)> task);
    // Called by a window's thread when it handles a task message: runs the task and forgets it.
    void RunTask(int32 task, BWindow* window);
    // Called by BAlert::Go, without any lock held: the responder's choice, else (on a display, or
    // when the responder leaves it to input) the button a person clicks, else the first. The
    // alert stays in front of the window whose thread shows it.
    int32 AnswerAlert(BAlert* alert);
    // The same without waiting for a click: false when a person is to click. Called by an
    // asynchronous alert in its own thread.
    bool AnswerAlertAtOnce(BAlert* alert, int32* choice);

    // The window a messenger names, locked; NULL (with B_BAD_PORT_ID or B_BAD_VALUE in
    // `status`) when it is gone or no window.
    static BWindow* LockWindow(const BMessenger& window, status_t* status);

    int32 IndexOf(int32 token) const;
    // Brings the index-th window to the front, with the windows kept in front of it before it.
    void RaiseLocked(int32 index);
    // Moves a shown window to the front or the back; false when it is not in the list.
    bool Reorder(int32 token, bool front);
    // The window that was active and the one that is.
    typedef std::pair<BMessenger, BMessenger> Activation;
    // The front window is the active one: after the list changed, makes the front window the
    // active one.
    Activation TakeActivationLocked();
    // Tells the window that stopped being active and the one that became it, if they differ.
    void PostActivation(const Activation& change);
    BMessenger WindowAtLocked(BPoint screenPoint) const;
    BMessage MouseMessage(uint32 what) const;

    // Guards every member below. Taken by test threads and by window threads (after their own
    // window lock, never before); never held while calling into a window or a responder.
    mutable std::mutex fLock;
    std::vector<Entry> fWindows;  // shown windows, front first
    MouseState fMouse;
    std::vector<MouseState> fScript;  // consumed from the front
    std::unique_ptr<Drag> fDrag;
    // On a display: the pointer's states since the last press not read by GetMouse yet, the last
    // state read, and whether the press was let go of with no drag started.
    std::vector<MouseState> fTrail;
    MouseState fLastRead;
    bool fReleasedUndragged = false;
    BMessenger fHoverWindow;  // the window that last got B_MOUSE_MOVED
    BMessenger fPressWindow;  // the window that got the press, until the release
    BMessenger fActive;       // the window last told it is active
    uint32 fModifiers = 0;
    enum class Probe { kPending, kIdle, kBusy };
    std::map<int32, Probe> fProbes;  // idle probes in flight, by id
    int32 fNextProbe = 1;
    // Tasks in flight, by id; one whose window quit before running it stays until exit.
    std::map<int32, std::function<void(BWindow*)>> fTasks;
    int32 fNextTask = 1;
    alert_responder fResponder;
    // Not guarded: set in the constructor, never changed.
    std::unique_ptr<DisplayBackend> fDisplay;
};

#endif
