/*
 * Runs the native windows of a desktop on one SDL thread. Window calls and clipboard calls become
 * requests that Push queues under fLock, then a wake event makes ThreadMain drain them in order.
 * In the other direction, ThreadMain hands SDL's events to HandleEvent, which turns them into
 * calls on the desktop or messages to the window's messenger. After start-up the SDL and X11 calls
 * are made on that thread, except for the wake event, and fWindows is touched there alone, so it
 * needs no lock. Frames count their last pixel in, so a native size is the frame's width or height
 * plus one.
 */
#include <DisplayBackend.h>

#include <AppDefs.h>
#include <Desktop.h>
#include <DisplayLibrary.h>
#include <MenuWindow.h>
#include <Message.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// What the window manager offers for a window (_MOTIF_WM_HINTS): its functions and
// decorations, as the kit's window flags allow them.
struct MotifHints {
    // The five fields go to the X server as they lie here, so their order and their long-sized
    // types are part of the format: Xlib reads a property of format 32 as an array of longs, also
    // where a long has 64 bits.
    unsigned long flags = 1 | 2;  // functions and decorations given
    unsigned long functions = 0;
    unsigned long decorations = 2 | 8 | 16;  // border, title, menu
    long inputMode = 0;
    unsigned long status = 0;
};

// Starts from a bare frame and adds a function, with its decoration where it has one, for each
// thing the flags do not forbid. With none of the flags set, functions is 2+4+8+16+32 = 62 and
// decorations 26+4+32+64 = 126; with B_NOT_RESIZABLE alone they are 44 and 58.
MotifHints HintsFor(uint32 flags) {
    MotifHints hints;
    const bool resizable = (flags & B_NOT_RESIZABLE) == 0;
    if (resizable) {
        hints.functions |= 2;
        hints.decorations |= 4;
    }
    if ((flags & B_NOT_MOVABLE) == 0)
        hints.functions |= 4;
    if ((flags & B_NOT_MINIMIZABLE) == 0) {
        hints.functions |= 8;
        hints.decorations |= 32;
    }
    // Zooming changes the size, so a window that cannot be resized gets no zoom button whatever
    // its zoom flag says.
    if (resizable && (flags & B_NOT_ZOOMABLE) == 0) {
        hints.functions |= 16;
        hints.decorations |= 64;
    }
    if ((flags & B_NOT_CLOSABLE) == 0)
        hints.functions |= 32;
    return hints;
}

// The pixels a native window has for a size as Frame() measures it, within what X11 can hold.
int Pixels(float size) {
    // The bound is applied before the cast, since a float too large for an int has no defined
    // conversion. A size of 99 gives 100 pixels, and 1000000 gives 32767, the largest signed
    // 16-bit value.
    return static_cast<int>(std::min(size, 32766.0f)) + 1;
}

// The title as UTF-8 (_NET_WM_NAME), which window managers and tools read before WM_NAME:
// SDL sets it only when the program's locale is a UTF-8 one, and the kit sets no locale.
void SetUtf8Title(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills the struct, so it must be set before
    // the call below.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    // Format 8 means plain bytes, counted without a terminating null. PropModeReplace drops the
    // title set before.
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_NAME", False),
        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // Xlib buffers requests; without the flush the new title could wait until something else is
    // sent.
    XFlush(display);
}

// The X error handler before the kit's, for the errors that are not about windows gone.
XErrorHandler gPreviousErrorHandler = nullptr;

// A window the X server destroyed under the program (xdotool windowclose, a window manager's
// kill) makes requests on it fail with BadWindow or BadDrawable until the program hears of it;
// those are expected, and any other error goes to the handler before.
int IgnoreWindowsGone(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    // ThreadMain stores the earlier handler when it installs this one. Xlib ignores the value
    // returned.
    return gPreviousErrorHandler != nullptr ? gPreviousErrorHandler(display, error) : 0;
}

uint32 MouseButton(uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return B_SECONDARY_MOUSE_BUTTON;
        case SDL_BUTTON_MIDDLE:
            return B_TERTIARY_MOUSE_BUTTON;
    }
    // The left button and any extra buttons, such as those on the side of a mouse, count as the
    // primary one.
    return B_PRIMARY_MOUSE_BUTTON;
}

// The platform's modifiers: Control is also the command key, as copy and paste use it here.
uint32 Modifiers(uint16 keyModifiers) {
    uint32 result = 0;
    // Each KMOD mask here covers the left and the right key, except Caps Lock, which is a single
    // state.
    if ((keyModifiers & KMOD_SHIFT) != 0)
        result |= B_SHIFT_KEY;
    if ((keyModifiers & KMOD_CTRL) != 0)
        result |= B_COMMAND_KEY | B_CONTROL_KEY;
    if ((keyModifiers & KMOD_ALT) != 0)
        result |= B_OPTION_KEY;
    if ((keyModifiers & KMOD_CAPS) != 0)
        result |= B_CAPS_LOCK;
    return result;
}

// The same from the modifier state an X pointer event carries.
uint32 ModifiersOfState(unsigned int state) {
    uint32 result = 0;
    if ((state & ShiftMask) != 0)
        result |= B_SHIFT_KEY;
    if ((state & ControlMask) != 0)
        result |= B_COMMAND_KEY | B_CONTROL_KEY;
    // Mod1 is the modifier that X keyboards conventionally give to Alt.
    if ((state & Mod1Mask) != 0)
        result |= B_OPTION_KEY;
    if ((state & LockMask) != 0)
        result |= B_CAPS_LOCK;
    return result;
}

// The kit's code for a key that types no character, or 0.
char KitKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return B_BACKSPACE;
        case SDLK_TAB:
            return B_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return B_ENTER;
        case SDLK_ESCAPE:
            return B_ESCAPE;
        case SDLK_LEFT:
            return B_LEFT_ARROW;
        case SDLK_RIGHT:
            return B_RIGHT_ARROW;
        case SDLK_UP:
            return B_UP_ARROW;
        case SDLK_DOWN:
            return B_DOWN_ARROW;
        case SDLK_DELETE:
            return B_DELETE;
        case SDLK_HOME:
            return B_HOME;
        case SDLK_END:
            return B_END;
        case SDLK_PAGEUP:
            return B_PAGE_UP;
        case SDLK_PAGEDOWN:
            return B_PAGE_DOWN;
        case SDLK_INSERT:
            return B_INSERT;
    }
    // HandleKey takes 0 as the sign to look at the key's character instead.
    return 0;
}

}  // namespace

// Returns a backend only once SDL is running on its thread, and null if the library cannot be
// loaded or the display cannot be opened, so the caller can go on without one.
std::unique_ptr<DisplayBackend> DisplayBackend::Open(BDesktop* desktop) {
    std::string reason;
    if (!DisplayLibrary::Load(&reason)) {
        fprintf(stderr, "korvalint kit: no display: %s\n", reason.c_str());
        return nullptr;
    }
    std::unique_ptr<DisplayBackend> backend(new DisplayBackend(desktop));
    // The promise is shared with the thread, so it lives until both sides are done with it.
    // ThreadMain answers exactly once, with true or false.
    auto started = std::make_shared<std::promise<bool>>();
    std::future<bool> connected = started->get_future();
    backend->fThread = std::thread(&DisplayBackend::ThreadMain, backend.get(), started);
    // Blocks until ThreadMain has answered. It sets fScreen before it answers true, so the
    // screen's frame is ready when this returns.
    if (connected.get())
        return backend;
    // ThreadMain returns right after answering false. Joining it here leaves the destructor's Stop
    // nothing to do; a std::thread destroyed while still joinable would end the program.
    backend->fThread.join();
    backend->fStopped = true;
    return nullptr;
}

DisplayBackend::DisplayBackend(BDesktop* desktop) : fDesktop(desktop) {}

DisplayBackend::~DisplayBackend() {
    Stop();
}

// Reads without a lock: the frame is written once, before Open hands the backend out.
BRect DisplayBackend::ScreenFrame() const {
    return fScreen;
}

// Returns before the window exists. Requests are handled in the order they were pushed, so later
// ones for the same token find it open; if SDL cannot create it, the error is printed and they are
// dropped.
void DisplayBackend::OpenWindow(
    int32 token, const BMessenger& window, BRect frame, const char* title, uint32 flags) {
    Request request;
    request.kind = Request::Kind::kOpen;
    request.token = token;
    request.window = window;
    request.frame = frame;
    // A std::string must not be built from a null pointer, so a null title becomes an empty one.
    request.title = title != nullptr ? title : "";
    request.flags = flags;
    Push(std::move(request));
}

DisplayBackend::Request DisplayBackend::WindowRequest(Request::Kind kind, int32 token) {
    Request request;
    request.kind = kind;
    request.token = token;
    return request;
}

void DisplayBackend::CloseWindow(int32 token) {
    Push(WindowRequest(Request::Kind::kClose, token));
}

void DisplayBackend::MoveWindow(int32 token, BRect frame) {
    Request request = WindowRequest(Request::Kind::kMove, token);
    request.frame = frame;
    Push(std::move(request));
}

void DisplayBackend::SetTitle(int32 token, const char* title) {
    Request request = WindowRequest(Request::Kind::kTitle, token);
    request.title = title != nullptr ? title : "";
    Push(std::move(request));
}

// The rectangle is not an area here: left and top hold the smallest width and height, right and
// bottom the largest, and HandleWindowRequest reads them that way.
void DisplayBackend::SetSizeLimits(int32 token, BRect limits) {
    Request request = WindowRequest(Request::Kind::kLimits, token);
    request.frame = limits;
    Push(std::move(request));
}

void DisplayBackend::MinimizeWindow(int32 token, bool minimize) {
    Request request = WindowRequest(Request::Kind::kMinimize, token);
    // The request has no field of its own for this, so flags carries it as 1 or 0.
    request.flags = minimize ? 1 : 0;
    Push(std::move(request));
}

void DisplayBackend::RaiseWindow(int32 token) {
    Push(WindowRequest(Request::Kind::kRaise, token));
}

void DisplayBackend::KeepInFront(int32 token, int32 owner) {
    Request request;
    request.kind = Request::Kind::kKeepInFront;
    request.token = token;
    request.owner = owner;
    Push(std::move(request));
}

// Copies the changed part of the picture into the request, so the caller may draw on once this
// returns. The rectangle must lie within the picture, whose rows are stride bytes apart with four
// bytes to a pixel.
void DisplayBackend::Present(int32 token, BRect rect, const unsigned char* picture, int32 stride) {
    const int left = static_cast<int>(rect.left);
    const int top = static_cast<int>(rect.top);
    const int width = static_cast<int>(rect.Width()) + 1;
    const int height = static_cast<int>(rect.Height()) + 1;
    // An empty rectangle has a width of -1 as BRect counts it, which gives 0 pixels here and
    // nothing to send.
    if (width <= 0 || height <= 0 || left < 0 || top < 0)
        return;
    Request request;
    request.kind = Request::Kind::kPresent;
    request.token = token;
    request.frame = rect;
    request.pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; row++) {
        // The copy is packed, without the padding of the source rows. For a rectangle from (10, 5)
        // to (19, 9), row 0 starts at 5 * stride + 40 and 40 bytes are taken, five times over.
        memcpy(&request.pixels[static_cast<size_t>(row) * width],
            picture + static_cast<size_t>(top + row) * stride + left * 4, width * 4);
    }
    Push(std::move(request));
}

void DisplayBackend::ThreadMain(std::shared_ptr<std::promise<bool>> started) {
    // The kit's loopers handle signals as the program chooses; SDL must not turn them into events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The windows' pictures go to the display's own framebuffer (X11's shared memory): no
    // OpenGL, whose threads and exit handlers a kit program has no use for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The click that activates a window is a click in it, as on the platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The hints above come before SDL_Init because SDL reads some of them while it starts. The
    // conditions below stop at the first failure, so the bounds are asked for only from a running
    // video system.
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayBounds(0, &bounds) != 0 ||
        (fWakeEvent = SDL_RegisterEvents(1)) == static_cast<uint32>(-1)) {
        fprintf(
            stderr, "korvalint kit: no display (%s); using the headless desktop\n", SDL_GetError());
        SDL_Quit();
        started->set_value(false);
        return;
    }
    // The right and bottom edges are the last pixels, so a 1920 by 1080 screen at the origin
    // becomes (0, 0, 1919, 1079).
    fScreen = BRect(bounds.x, bounds.y, bounds.x + bounds.w - 1, bounds.y + bounds.h - 1);
    if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        gPreviousErrorHandler = XSetErrorHandler(IgnoreWindowsGone);
        // The X events themselves, to hear of windows destroyed under the program.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    // Typed characters arrive as SDL_TEXTINPUT events only while text input is on; HandleKey
    // leaves ordinary characters to those events.
    SDL_StartTextInput();
    started->set_value(true);
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
            continue;
        if (event.type != fWakeEvent) {
            HandleEvent(event);
            continue;
        }
        // One wake event may serve several requests, as the whole queue is drained each time. The
        // wake events left over then find it empty, which does no harm.
        HandleRequests();
        std::lock_guard<std::mutex> lock(fLock);
        // Both are checked under the lock. Push takes nothing more once fStopped is set, so an
        // empty queue stays empty and everything asked for before the stop has been carried out.
        if (fStopped && fRequests.empty())
            break;
    }
    // SDL itself is left up: this runs as the process ends, and its libraries go with it.
    for (auto& [token, native] : fWindows)
        SDL_DestroyWindow(native.window);
    fWindows.clear();
}

void DisplayBackend::Push(Request request) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fStopped)
            return;
        // Set under the same lock that queues the request, so no request can get in behind the
        // stop.
        if (request.kind == Request::Kind::kStop)
            fStopped = true;
        fRequests.push_back(std::move(request));
    }
    // Pushed after the request is in the queue, so the thread it wakes is sure to find it.
    // SDL_PushEvent may be called from any thread, and fLock is no longer held here.
    SDL_Event wake;
    SDL_zero(wake);
    wake.type = fWakeEvent;
    SDL_PushEvent(&wake);
}

void DisplayBackend::HandleRequests() {
    for (;;) {
        Request request;
        {
            std::lock_guard<std::mutex> lock(fLock);
            if (fRequests.empty())
                return;
            // The lock covers only the taking of a request. Handling it may be slow, and other
            // threads can push more meanwhile.
            request = std::move(fRequests.front());
            fRequests.pop_front();
        }
        Handle(request);
    }
}

void DisplayBackend::Handle(Request& request) {
    switch (request.kind) {
        case Request::Kind::kOpen:
            Open(request);
            return;
        case Request::Kind::kSetClipboard:
            // The clipboard's text travels in the request's title field.
            SDL_SetClipboardText(request.title.c_str());
            return;
        case Request::Kind::kGetClipboard: {
            char* text = SDL_GetClipboardText();
            // The promise takes its own copy of the text, so SDL's buffer can be freed after it.
            // The caller in ClipboardText may be waiting on this.
            request.text->set_value(text != nullptr ? text : "");
            SDL_free(text);
            return;
        }
        // A stop request ends up here too and does nothing further; ThreadMain acts on fStopped
        // once the queue is empty.
        default:
            HandleWindowRequest(request);
            return;
    }
}

void DisplayBackend::HandleWindowRequest(Request& request) {
    auto found = fWindows.find(request.token);
    // The window was never opened or is already closed. Requests can be on their way when that
    // happens, so they are dropped quietly.
    if (found == fWindows.end())
        return;
    NativeWindow* native = &found->second;
    if (request.kind == Request::Kind::kClose) {
        // A copy, because erasing the entry ends the life of what native points to.
        const NativeWindow closing = *native;
        fWindows.erase(found);
        if (!closing.destroyed) {
            // Before the window is destroyed, since it compares the focused window with this one.
            ReturnKeyboard(closing);
            SDL_DestroyWindow(closing.window);
        }
        return;
    }
    // The X server has destroyed the window and its SDL_Window is gone too; the entry remains only
    // so that the close request can remove it.
    if (native->destroyed)
        return;
    SDL_Window* window = native->window;
    switch (request.kind) {
        case Request::Kind::kMove:
            if (request.frame.LeftTop() != native->frame.LeftTop())
                Place(*native, request.frame.LeftTop());
            if (request.frame.Width() != native->frame.Width() ||
                request.frame.Height() != native->frame.Height()) {
                SDL_SetWindowSize(window, static_cast<int>(request.frame.Width()) + 1,
                    static_cast<int>(request.frame.Height()) + 1);
            }
            // Recorded at once, so that the move event which follows finds the frame already there
            // and is not sent back to the window as news.
            native->frame = request.frame;
            return;
        case Request::Kind::kTitle:
            SDL_SetWindowTitle(window, request.title.c_str());
            SetUtf8Title(window, request.title);
            return;
        case Request::Kind::kPresent:
            Blit(*native, request);
            return;
        case Request::Kind::kLimits: {
            const BRect limits = request.frame;
            SDL_SetWindowMinimumSize(window, Pixels(limits.left), Pixels(limits.top));
            SDL_SetWindowMaximumSize(window, Pixels(limits.right), Pixels(limits.bottom));
            return;
        }
        case Request::Kind::kMinimize:
            // Set before SDL is asked, so that HandleWindowEvent recognizes the resulting event as
            // already known and sends no message.
            native->minimized = request.flags != 0;
            if (native->minimized)
                SDL_MinimizeWindow(window);
            else
                SDL_RestoreWindow(window);
            return;
        case Request::Kind::kRaise:
            SDL_RaiseWindow(window);
            return;
        case Request::Kind::kKeepInFront: {
            auto owner = fWindows.find(request.owner);
            // The owner may have been closed, or destroyed by the X server, which leaves its
            // window null; the request then has no effect.
            if (owner != fWindows.end() && owner->second.window != nullptr)
                SDL_SetWindowModalFor(window, owner->second.window);
            return;
        }
        default:
            return;
    }
}

void DisplayBackend::Open(const Request& request) {
    // A token names one window; a second request to open it is ignored rather than replacing the
    // first and losing its SDL window.
    if (fWindows.count(request.token) != 0)
        return;
    const BRect frame = request.frame;
    const bool popUp = (request.flags & MenuWindow::kPopUpFlag) != 0;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (popUp)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
    else if ((request.flags & B_NOT_RESIZABLE) == 0)
        flags |= SDL_WINDOW_RESIZABLE;
    // Asked before the window is created, because a new pop-up can take the keyboard and the
    // window that had it would no longer be known.
    const int32 keyboardOwner = popUp ? KeyboardOwnerForPopUp() : -1;
    SDL_Window* window = SDL_CreateWindow(request.title.c_str(), static_cast<int>(frame.left),
        static_cast<int>(frame.top), static_cast<int>(frame.Width()) + 1,
        static_cast<int>(frame.Height()) + 1, flags);
    if (window == nullptr) {
        fprintf(stderr, "korvalint kit: cannot open the window \"%s\": %s\n", request.title.c_str(),
            SDL_GetError());
        return;
    }
    NativeWindow native{window, request.window, frame, (request.flags & B_NOT_CLOSABLE) == 0};
    native.keyboardOwner = keyboardOwner;
    // The place in whole pixels, as SDL was given it, for CorrectPlacement to compare with what is
    // reported.
    native.asked = BPoint(static_cast<int>(frame.left), static_cast<int>(frame.top));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Kept so that HandleSystemEvent can match a DestroyNotify, which names the X window and
        // not SDL's.
        native.xWindow = info.info.x11.window;
    }
    // A menu's window has no frame to offer buttons in.
    if (native.xWindow != 0 && !popUp) {
        MotifHints hints = HintsFor(request.flags);
        const Atom atom = XInternAtom(info.info.x11.display, "_MOTIF_WM_HINTS", False);
        // The property's type has the same name as the property itself. The count of 5 is in
        // longs, one for each field of MotifHints.
        XChangeProperty(info.info.x11.display, native.xWindow, atom, atom, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(&hints), 5);
        XFlush(info.info.x11.display);
    }
    SetUtf8Title(window, request.title);
    // Adding the entry last is soon enough: events for the new window are handled on this same
    // thread, after this returns.
    fWindows[request.token] = native;
}

int32 DisplayBackend::KeyboardOwnerForPopUp() {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    if (focused == nullptr)
        return -1;
    // A submenu opened from a menu takes over the menu's owner instead of the menu itself. If menu
    // 7 has the keyboard and is owned by window 3, the answer is 3, which is still there when both
    // menus have closed.
    for (const auto& [token, native] : fWindows) {
        if (native.window == focused)
            return native.keyboardOwner >= 0 ? native.keyboardOwner : token;
    }
    return -1;
}

void DisplayBackend::ReturnKeyboard(const NativeWindow& popUp) {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    // Gives the keyboard back only if the pop-up has it or no window of the program does; if the
    // user has gone to another window, it stays there. Windows that are not pop-ups have the owner
    // -1 and stop here.
    if (popUp.keyboardOwner < 0 || (focused != nullptr && focused != popUp.window))
        return;
    auto owner = fWindows.find(popUp.keyboardOwner);
    if (owner != fWindows.end() && !owner->second.destroyed && !owner->second.minimized)
        SDL_SetWindowInputFocus(owner->second.window);
}

void DisplayBackend::SetClipboardText(const std::string& text) {
    Request request;
    request.kind = Request::Kind::kSetClipboard;
    request.title = text;
    Push(std::move(request));
}

std::string DisplayBackend::ClipboardText() {
    Request request;
    request.kind = Request::Kind::kGetClipboard;
    request.text = std::make_shared<std::promise<std::string>>();
    // The future must be taken before the request is moved into the queue.
    std::future<std::string> answer = request.text->get_future();
    Push(std::move(request));
    // Bounds the wait on a busy display thread. The promise is shared with the request, so an
    // answer that comes after the second is up still has somewhere to go. Called on the display
    // thread itself, this could only run out its time.
    if (answer.wait_for(std::chrono::seconds(1)) != std::future_status::ready)
        return std::string();
    return answer.get();
}

void DisplayBackend::Blit(NativeWindow& native, const Request& request) {
    // Fetched anew for each blit, since SDL replaces the surface when the window's size changes.
    SDL_Surface* target = SDL_GetWindowSurface(native.window);
    if (target == nullptr)
        return;
    const BRect rect = request.frame;
    const int width = static_cast<int>(rect.Width()) + 1;
    const int height = static_cast<int>(rect.Height()) + 1;
    // cairo's RGB24 is SDL's RGB888: 32-bit pixels, the top byte unused.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32*>(request.pixels.data()), width,
            height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (source == nullptr)
        return;
    SDL_Rect place{static_cast<int>(rect.left), static_cast<int>(rect.top), width, height};
    // The source surface only borrows the request's pixels, and they outlive it. SDL clips the
    // blit to the target and writes the clipped rectangle back into place, so the update below
    // covers only what was drawn.
    SDL_BlitSurface(source, nullptr, target, &place);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(native.window, &place, 1);
}

void DisplayBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            fDesktop->MoveMouse(ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
            // The pointer is moved first, so that the press lands where the button event happened
            // even if no motion event came before it.
            fDesktop->MoveMouse(ScreenPoint(event.button.windowID, event.button.x, event.button.y));
            fDesktop->PressMouse(MouseButton(event.button.button), event.button.clicks);
            return;
        case SDL_MOUSEBUTTONUP:
            fDesktop->MoveMouse(ScreenPoint(event.button.windowID, event.button.x, event.button.y));
            fDesktop->ReleaseMouse();
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            return;
        case SDL_MOUSEWHEEL: {
            // SDL counts up as positive, the platform down.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // One notch up is y = 1 and becomes -1. With a flipped wheel SDL reports that notch as
            // -1, and flip = -1 again gives -1.
            fDesktop->TurnWheel(flip * event.wheel.x, -flip * event.wheel.y);
            return;
        }
        case SDL_TEXTINPUT:
            // Text carries no modifiers of its own; the desktop has those that HandleKey or a
            // button event set last.
            if (NativeWindow* native = WindowOf(event.text.windowID))
                fDesktop->PressKeyIn(native->messenger, event.text.text, fDesktop->Modifiers());
            return;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            return;
        case SDL_SYSWMEVENT:
            HandleSystemEvent(event);
            return;
    }
}

void DisplayBackend::HandleSystemEvent(const SDL_Event& event) {
    const SDL_SysWMmsg* message = event.syswm.msg;
    if (message == nullptr || message->subsystem != SDL_SYSWM_X11)
        return;
    const int type = message->msg.x11.event.type;
    // A window hears key events only while it has the keyboard, but the modifiers held at a
    // press or release come with it: SDL hands this on before its own button event.
    if (type == ButtonPress || type == ButtonRelease) {
        // X reports the modifiers as they were just before the press or release.
        fDesktop->SetModifiers(ModifiersOfState(message->msg.x11.event.xbutton.state));
        return;
    }
    if (type != DestroyNotify)
        return;
    const unsigned long gone = message->msg.x11.event.xdestroywindow.window;
    for (auto& [token, native] : fWindows) {
        // An entry already marked is passed over, so a second notice cannot destroy its window
        // twice.
        if (native.xWindow != gone || native.destroyed)
            continue;
        native.destroyed = true;
        // SDL hides a window before destroying it and may wait for its UnmapNotify, judging it
        // mapped from attributes the server no longer gives: one waits in the queue for it.
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = message->msg.x11.event.xany.display;
        unmapped.xunmap.event = gone;
        unmapped.xunmap.window = gone;
        XPutBackEvent(unmapped.xunmap.display, &unmapped);
        // At once: SDL wakes its event wait through its first window, which must not be gone.
        SDL_DestroyWindow(native.window);
        native.window = nullptr;
        // As the close box; a window without one (an alert) stays, off the screen.
        if (native.closable)
            fDesktop->CloseWindow(native.messenger);
    }
}

void DisplayBackend::HandleKey(const SDL_Event& event) {
    const uint32 modifiers = Modifiers(event.key.keysym.mod);
    fDesktop->SetModifiers(modifiers);
    const SDL_Keycode key = event.key.keysym.sym;
    // A string of one character and its end, the form PressKeyIn takes. With Control and C held,
    // the key is 'c' and "c" is sent with the command and control modifiers; a plain 'a' sends
    // nothing here when pressed, but "a" when released.
    char bytes[2] = {KitKeyCode(key), '\0'};
    // Characters typed with Control held (copy, paste) come as keys, not as text input.
    if (bytes[0] == 0 && (modifiers & B_COMMAND_KEY) != 0 && key >= ' ' && key < 0x7f)
        bytes[0] = static_cast<char>(key);
    // A key that types text comes as text input when pressed; its release comes as the key.
    if (event.type == SDL_KEYUP && bytes[0] == 0 && key >= ' ' && key < 0x7f)
        bytes[0] = static_cast<char>(key);
    NativeWindow* native = WindowOf(event.key.windowID);
    if (bytes[0] != 0 && native != nullptr) {
        fDesktop->PressKeyIn(
            native->messenger, bytes, modifiers, event.type == SDL_KEYDOWN ? B_KEY_DOWN : B_KEY_UP);
    }
}

void DisplayBackend::HandleWindowEvent(const SDL_Event& event) {
    // Null also for a window destroyed in HandleSystemEvent, whose remaining events are thereby
    // skipped.
    NativeWindow* native = WindowOf(event.window.windowID);
    if (native == nullptr)
        return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // A window without a close box (an alert waiting for its button) ignores the
            // window manager's.
            if (native->closable)
                fDesktop->CloseWindow(native->messenger);
            return;
        case SDL_WINDOWEVENT_MOVED: {
            const BPoint where(event.window.data1, event.window.data2);
            // The correction is tried first, because a position that is about to be changed again
            // must not reach the window. A move to the known place is the echo of the kit's own
            // request.
            if (CorrectPlacement(*native, where) || where == native->frame.LeftTop())
                return;
            native->frame.OffsetTo(where);
            BMessage moved(kNativeMoved);
            moved.AddPoint("where", where);
            native->messenger.SendMessage(&moved);
            return;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Back from pixels to the kit's measure: 640 pixels are a width of 639.
            const float width = event.window.data1 - 1;
            const float height = event.window.data2 - 1;
            native->frame.right = native->frame.left + width;
            native->frame.bottom = native->frame.top + height;
            BMessage resized(kNativeResized);
            resized.AddFloat("width", width);
            resized.AddFloat("height", height);
            native->messenger.SendMessage(&resized);
            return;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            // The window's surface still holds the last picture, so it is shown again without
            // asking the window to draw.
            if (!native->destroyed)
                SDL_UpdateWindowSurface(native->window);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            fDesktop->WindowFocused(TokenOf(event.window.windowID));
            return;
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The window decides how it zooms: its own frame, not the window manager's.
            SDL_RestoreWindow(native->window);
            native->messenger.SendMessage(B_ZOOM);
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED: {
            const bool minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            // The state is already known, as after a request handled in HandleWindowRequest; only
            // a change made from outside is reported to the window.
            if (minimized == native->minimized)
                return;
            native->minimized = minimized;
            BMessage minimize(B_MINIMIZE);
            minimize.AddBool("minimize", minimized);
            native->messenger.SendMessage(&minimize);
            return;
        }
    }
}

void DisplayBackend::Place(NativeWindow& native, BPoint where) {
    // Cut to whole pixels, so that the exact comparison in CorrectPlacement can hold.
    native.asked = BPoint(static_cast<int>(where.x), static_cast<int>(where.y));
    native.placing = true;
    SDL_SetWindowPosition(
        native.window, static_cast<int>(native.asked.x), static_cast<int>(native.asked.y));
}

bool DisplayBackend::CorrectPlacement(NativeWindow& native, BPoint where) {
    if (!native.placing)
        return false;
    // Cleared before anything else, so each Place leads to at most one correction and the two
    // cannot chase each other.
    native.placing = false;
    int top = 0;
    int left = 0;
    // Looks for a window shifted by exactly its frame. Asked for (100, 100) with borders of 4 at
    // the left and 24 at the top, a report of (104, 124) means that the frame was put there
    // instead of the content. Any other place is taken as it is.
    if (SDL_GetWindowBordersSize(native.window, &top, &left, nullptr, nullptr) != 0 ||
        (top == 0 && left == 0) || where != native.asked + BPoint(left, top))
        return false;
    // Asked for again, a window SDL knows the frame of is moved by its content.
    SDL_SetWindowPosition(
        native.window, static_cast<int>(native.asked.x), static_cast<int>(native.asked.y));
    // Tells the caller to drop this move event; the one that follows the new request gives the
    // final place.
    return true;
}

// An unknown ID gives a null window, and destroyed entries hold a null window as well. Without the
// null check the first such entry would be taken for a match.
std::map<int32, DisplayBackend::NativeWindow>::iterator DisplayBackend::Find(uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    return std::find_if(fWindows.begin(), fWindows.end(),
        [window](const auto& entry) { return window != nullptr && entry.second.window == window; });
}

int32 DisplayBackend::TokenOf(uint32 windowId) {
    const auto found = Find(windowId);
    return found != fWindows.end() ? found->first : -1;
}

// The pointer holds until the entry is erased; adding or removing other windows does not move
// entries of a std::map.
DisplayBackend::NativeWindow* DisplayBackend::WindowOf(uint32 windowId) {
    const auto found = Find(windowId);
    return found != fWindows.end() ? &found->second : nullptr;
}

// SDL gives positions within the window, the desktop wants them on the screen: (5, 7) in a window
// at (100, 50) is (105, 57). Without a known window the position is passed on unchanged.
BPoint DisplayBackend::ScreenPoint(uint32 windowId, int x, int y) {
    NativeWindow* native = WindowOf(windowId);
    const BPoint origin = native != nullptr ? native->frame.LeftTop() : BPoint(0, 0);
    return origin + BPoint(x, y);
}

void DisplayBackend::Stop() {
    // Makes a second call harmless, as when the destructor follows an explicit Stop, and covers a
    // thread that never started.
    if (!fThread.joinable())
        return;
    Push(Request());
    // Waits until ThreadMain has emptied the queue and destroyed the windows, since the thread
    // uses this object until then. It must not be called on the display thread, which cannot join
    // itself.
    fThread.join();
}
