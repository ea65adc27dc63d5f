#ifndef KORVALINT_DISPLAY_BACKEND_H
#define KORVALINT_DISPLAY_BACKEND_H

// Kit-private: source files outside the kit should not include this header.
// The user's display through SDL2. One thread of its own owns every SDL call: it
// opens a native window for each shown BWindow, copies the pixels the windows render into them,
// and feeds the real pointer and keyboard to the desktop, which routes them as it routes its
// scripted input. Windows talk to it only through its request queue.
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <Rect.h>

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BDesktop;
struct SDL_Window;
union SDL_Event;

class DisplayBackend {
public:
    // Codes of what the display tells a window: its native frame moved ("where", screen) or was
    // resized ("width", "height", as Frame() measures them).
    enum : uint32 {
        kNativeMoved = '_kNM',
        kNativeResized = '_kNR',
    };

    // Connects to the display and starts the thread; NULL (with the reason on standard error)
    // when no display can be opened.
    static std::unique_ptr<DisplayBackend> Open(BDesktop* desktop);
    // Closes every native window and ends the thread.
    ~DisplayBackend();
    // The same, ahead of the destructor: at exit, before static objects go while the thread
    // could still be handling an event. Requests after it are dropped.
    void Stop();

    // The display's bounds in screen coordinates.
    BRect ScreenFrame() const;

    // Thread-safe requests, carried out in order by the display thread.
    void OpenWindow(
        int32 token, const BMessenger& window, BRect frame, const char* title, uint32 flags);
    void CloseWindow(int32 token);
    void MoveWindow(int32 token, BRect frame);
    void SetTitle(int32 token, const char* title);
    // The least and greatest size (`limits`: left and top the least width and height, right
    // and bottom the greatest), as Frame() measures them.
    void SetSizeLimits(int32 token, BRect limits);
    void MinimizeWindow(int32 token, bool minimize);
    // To the front, with the keyboard.
    void RaiseWindow(int32 token);
    // Keeps one window (an alert) in front of another, its owner, as the window manager allows.
    void KeepInFront(int32 token, int32 owner);
    // Copies `rect` (window coordinates) of a picture in cairo's RGB24 layout whose left-top
    // pixel is the window's.
    void Present(int32 token, BRect rect, const unsigned char* picture, int32 stride);
    // The display's clipboard text: set without waiting; read by the display thread while the
    // caller waits (a second at most, then the text last set or seen).
    void SetClipboardText(const std::string& text);
    std::string ClipboardText();

private:
    struct Request {
        enum class Kind {
            kOpen,
            kClose,
            kMove,
            kTitle,
            kPresent,
            kLimits,
            kMinimize,
            kRaise,
            kKeepInFront,
            kSetClipboard,
            kGetClipboard,
            kStop
        } kind = Kind::kStop;
        int32 token = 0;
        int32 owner = 0;  // kKeepInFront
        BMessenger window;
        BRect frame;
        std::string title;
        uint32 flags = 0;
        std::vector<uint32> pixels;                       // kPresent: the rect's rows, packed
        std::shared_ptr<std::promise<std::string>> text;  // kGetClipboard: the answer
    };
    struct NativeWindow {
        SDL_Window* window = nullptr;
        BMessenger messenger;
        BRect frame;  // as the kit last knew it, screen coordinates
        bool closable = true;
        unsigned long xWindow = 0;  // the X11 window under it, or 0 on another display
        bool destroyed = false;     // the X server destroyed it, and `window` is NULL
        bool minimized = false;
        // A window manager puts a new window's frame, title bar and border included, where
        // its content was asked to go. While `placing`, the position last given to SDL is
        // `asked`; the first move reported back is then the manager's doing, not the user's.
        bool placing = true;
        BPoint asked{};  // whole units, as SDL takes it
        // A pop-up menu takes the keyboard from the window that had it: given back when the
        // menu closes (-1: none).
        int32 keyboardOwner = -1;
    };

    explicit DisplayBackend(BDesktop* desktop);
    // A request of that kind about the window of that token.
    static Request WindowRequest(Request::Kind kind, int32 token);
    void ThreadMain(std::shared_ptr<std::promise<bool>> started);
    void Push(Request request);
    void HandleRequests();
    void Handle(Request& request);
    // A request about one native window; none when it is gone.
    void HandleWindowRequest(Request& request);
    // The window a pop-up opened now gives the keyboard back to: the one that has it, or the
    // one a pop-up that has it would give it back to; -1 when none.
    int32 KeyboardOwnerForPopUp();
    // Gives the keyboard back to the window it was taken from, when a closing pop-up has it.
    void ReturnKeyboard(const NativeWindow& popUp);
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    // A window destroyed under the program (a window manager's kill) is closed as by its
    // close box; no SDL call touches it after.
    void HandleSystemEvent(const SDL_Event& event);
    // Opens the native window; on X11 it tells the window manager which buttons and functions
    // the window's flags allow (no maximize for a window that cannot zoom).
    void Open(const Request& request);
    // Puts the content's left-top corner at `where` (SDL allows for a known frame).
    void Place(NativeWindow& native, BPoint where);
    // The first move after a placement: true when it was the manager's frame put where the
    // content was asked to go, the content then asked for there again.
    bool CorrectPlacement(NativeWindow& native, BPoint where);
    // The native window of an SDL window id, its token, or fWindows' end, NULL and -1.
    std::map<int32, NativeWindow>::iterator Find(uint32 windowId);
    NativeWindow* WindowOf(uint32 windowId);
    int32 TokenOf(uint32 windowId);
    BPoint ScreenPoint(uint32 windowId, int x, int y);
    void Blit(NativeWindow& native, const Request& request);

    BDesktop* fDesktop;  // never destroyed
    BRect fScreen;       // set before Open returns, constant after
    uint32 fWakeEvent = 0;
    std::thread fThread;
    // Guards fRequests; taken by any thread, never held while calling out.
    std::mutex fLock;
    std::deque<Request> fRequests;
    bool fStopped = false;  // guarded by fLock: requests after the stop are dropped
    // Owned by the display thread alone.
    std::map<int32, NativeWindow> fWindows;  // by window token
};

#endif
