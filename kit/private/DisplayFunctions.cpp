// The SDL2 and Xlib functions the display backend calls, each forwarding to the library's own,
// looked up on its first call (DisplayLibrary). The kit links neither library, so these are the
// definitions its calls resolve to; the kit's symbol map keeps them local, so the libraries'
// calls among their own functions still reach their own.
#include <DisplayLibrary.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// The caller's Function must match the symbol's real signature, since the cast checks nothing;
// KORVALINT_REAL takes it from the library's header for that reason.
template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(DisplayLibrary::Symbol(name));
}

}  // namespace

// The static is local to the function that uses the macro, so the lookup runs once there, even
// when threads make the first call together. The name inside decltype is not evaluated; calls must
// go through `real`, as calling the name itself would re-enter the wrapper forever.
#define KORVALINT_REAL(name) static const auto real = Real<decltype(&name)>(#name)

extern "C" {

// SDL_BlitSurface is a macro for this name, so calls written that way arrive here too.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    KORVALINT_REAL(SDL_UpperBlit);
    return real(src, srcrect, dst, dstrect);
}

// The surface uses the caller's pixels without copying them, so they must outlive it; `pitch` is
// the length of a row in bytes.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int
    pitch, Uint32 format) {
    KORVALINT_REAL(SDL_CreateRGBSurfaceWithFormatFrom);
    return real(pixels, width, height, depth, pitch, format);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    KORVALINT_REAL(SDL_CreateWindow);
    return real(title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
    KORVALINT_REAL(SDL_DestroyWindow);
    real(window);
}

// Returns the state the event type had before, which lets a caller restore it.
Uint8 SDL_EventState(Uint32 type, int state) {
    KORVALINT_REAL(SDL_EventState);
    return real(type, state);
}

// Pixels passed to SDL_CreateRGBSurfaceWithFormatFrom stay with their owner. A surface from
// SDL_GetWindowSurface belongs to its window and must not be freed here.
void SDL_FreeSurface(SDL_Surface* surface) {
    KORVALINT_REAL(SDL_FreeSurface);
    real(surface);
}

// The caller owns the string and gives it back through SDL_free, not free(), because SDL may use
// its own allocator.
char* SDL_GetClipboardText(void) {
    KORVALINT_REAL(SDL_GetClipboardText);
    return real();
}

const char* SDL_GetCurrentVideoDriver(void) {
    KORVALINT_REAL(SDL_GetCurrentVideoDriver);
    return real();
}

int SDL_GetDisplayBounds(int displayIndex, SDL_Rect* rect) {
    KORVALINT_REAL(SDL_GetDisplayBounds);
    return real(displayIndex, rect);
}

const char* SDL_GetError(void) {
    KORVALINT_REAL(SDL_GetError);
    return real();
}

int SDL_GetWindowBordersSize(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
    KORVALINT_REAL(SDL_GetWindowBordersSize);
    return real(window, top, left, bottom, right);
}

SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    KORVALINT_REAL(SDL_GetWindowFromID);
    return real(id);
}

SDL_Window* SDL_GetKeyboardFocus(void) {
    KORVALINT_REAL(SDL_GetKeyboardFocus);
    return real();
}

// Resizing the window invalidates this surface, so it has to be fetched again afterwards.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    KORVALINT_REAL(SDL_GetWindowSurface);
    return real(window);
}

// The caller fills in info->version first; SDL uses it to tell which layout of the structure it
// may write.
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
    KORVALINT_REAL(SDL_GetWindowWMInfo);
    return real(window, info);
}

int SDL_Init(Uint32 flags) {
    KORVALINT_REAL(SDL_Init);
    return real(flags);
}

void SDL_MinimizeWindow(SDL_Window* window) {
    KORVALINT_REAL(SDL_MinimizeWindow);
    real(window);
}

// SDL copies the event into its queue, so a local variable will do. Other threads may call this,
// which makes it a way to wake one blocked in SDL_WaitEvent. A result of 0 means an event filter
// dropped it, a negative one an error.
int SDL_PushEvent(SDL_Event* event) {
    KORVALINT_REAL(SDL_PushEvent);
    return real(event);
}

void SDL_Quit(void) {
    KORVALINT_REAL(SDL_Quit);
    real();
}

void SDL_RaiseWindow(SDL_Window* window) {
    KORVALINT_REAL(SDL_RaiseWindow);
    real(window);
}

// Returns the first number of a consecutive block: asking for 3 and getting 0x8000 reserves 0x8000
// to 0x8002. When too few are left the result is (Uint32)-1.
Uint32 SDL_RegisterEvents(int numevents) {
    KORVALINT_REAL(SDL_RegisterEvents);
    return real(numevents);
}

void SDL_RestoreWindow(SDL_Window* window) {
    KORVALINT_REAL(SDL_RestoreWindow);
    real(window);
}

int SDL_SetClipboardText(const char* text) {
    KORVALINT_REAL(SDL_SetClipboardText);
    return real(text);
}

// Hints that SDL reads while starting up have to be set before SDL_Init.
SDL_bool SDL_SetHint(const char* name, const char* value) {
    KORVALINT_REAL(SDL_SetHint);
    return real(name, value);
}

int SDL_SetWindowInputFocus(SDL_Window* window) {
    KORVALINT_REAL(SDL_SetWindowInputFocus);
    return real(window);
}

void SDL_SetWindowMaximumSize(SDL_Window* window, int max_w, int max_h) {
    KORVALINT_REAL(SDL_SetWindowMaximumSize);
    real(window, max_w, max_h);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    KORVALINT_REAL(SDL_SetWindowMinimumSize);
    real(window, min_w, min_h);
}

// The dialog comes first and the window it blocks second; both are the same type, so the compiler
// won't notice a swap.
int SDL_SetWindowModalFor(SDL_Window* modal_window, SDL_Window* parent_window) {
    KORVALINT_REAL(SDL_SetWindowModalFor);
    return real(modal_window, parent_window);
}

void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
    KORVALINT_REAL(SDL_SetWindowPosition);
    real(window, x, y);
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    KORVALINT_REAL(SDL_SetWindowSize);
    real(window, w, h);
}

void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
    KORVALINT_REAL(SDL_SetWindowTitle);
    real(window, title);
}

void SDL_StartTextInput(void) {
    KORVALINT_REAL(SDL_StartTextInput);
    real();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    KORVALINT_REAL(SDL_UpdateWindowSurface);
    return real(window);
}

// Copies just the given rectangles to the screen, where SDL_UpdateWindowSurface copies the whole
// surface.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    KORVALINT_REAL(SDL_UpdateWindowSurfaceRects);
    return real(window, rects, numrects);
}

// Blocks the calling thread until an event arrives; 0 reports an error, not an empty queue.
int SDL_WaitEvent(SDL_Event* event) {
    KORVALINT_REAL(SDL_WaitEvent);
    return real(event);
}

// Needed even where no call is visible, because SDL's SDL_zero macros expand to it.
void* SDL_memset(void* dst, int c, size_t len) {
    KORVALINT_REAL(SDL_memset);
    return real(dst, c, len);
}

void SDL_free(void* mem) {
    KORVALINT_REAL(SDL_free);
    real(mem);
}

// `nelements` counts items, not bytes. With format 32 Xlib reads the data as an array of long, so
// on a 64-bit system two items take 16 bytes. The request may sit in Xlib's buffer until XFlush or
// a later call sends it.
int XChangeProperty(Display* display, Window w, Atom property, Atom type, int format, int mode,
    const unsigned char* data, int nelements) {
    KORVALINT_REAL(XChangeProperty);
    return real(display, w, property, type, format, mode, data, nelements);
}

int XFlush(Display* display) {
    KORVALINT_REAL(XFlush);
    return real(display);
}

// With `only_if_exists` true an unknown name gives None instead of a new atom.
Atom XInternAtom(Display* display, const char* atom_name, Bool only_if_exists) {
    KORVALINT_REAL(XInternAtom);
    return real(display, atom_name, only_if_exists);
}

// The event goes to the head of the queue, so it is the next one read.
int XPutBackEvent(Display* display, XEvent* event) {
    KORVALINT_REAL(XPutBackEvent);
    return real(display, event);
}

// The handler applies to the whole process, not one display; the returned previous handler is what
// a temporary change must put back.
XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    KORVALINT_REAL(XSetErrorHandler);
    return real(handler);
}

}  // extern "C"
