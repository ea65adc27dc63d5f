/*
 * Keeps the z-ordered list of shown windows and the state of pointer, keys, drag and alerts, and
 * turns simulated or real input into messages for those windows. A typical call updates the state
 * under fLock, picks a target messenger from the reported frames, builds the message, releases the
 * lock and only then sends, so a full queue or a window's own lock is never waited for with the
 * mutex held. Work inside a window is handed over as a numbered task or probe that its thread
 * collects by id. Changes of the list also yield an activation pair, posted afterwards, and go to
 * the display backend when there is one.
 */
#include <Desktop.h>

#include <Alert.h>
#include <Button.h>
#include <ClipboardStore.h>
#include <Control.h>
#include <DisplayBackend.h>
#include <ErrnoStatus.h>
#include <MessageDrop.h>
#include <OS.h>
#include <RenderPass.h>
#include <TextControl.h>
#include <Window.h>
#include <WindowMessages.h>

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const BRect kScreenFrame(0, 0, 1023, 767);

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A picture covering `rect`'s pixels, edges included, filled with `colour`.
Surface MakeSurface(BRect rect, rgb_color colour) {
    // Frames name their edge pixels, so the size is one more than the difference: (0, 0, 1023,
    // 767) gives 1024 x 768. An empty rectangle with a width of -1 gives 0 here, which the max
    // below lifts to a one-pixel picture.
    const int width = static_cast<int>(std::floor(rect.Width())) + 1;
    const int height = static_cast<int>(std::floor(rect.Height())) + 1;
    Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1)),
        cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    RenderPass::SetSource(context.get(), colour);
    cairo_paint(context.get());
    return surface;
}

// The callback through which cairo hands over PNG data. A short write has to come back as an error
// status, since that is how cairo learns to stop and how WritePng learns that the file is
// incomplete.
cairo_status_t WriteToFile(void* file, const unsigned char* data, unsigned int length) {
    return fwrite(data, 1, length, static_cast<FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

// Writes the picture as a PNG file; a file that could not be written whole is removed.
status_t WritePng(cairo_surface_t* surface, const char* path) {
    // Cairo reports a failed allocation through a surface in an error state rather than a null
    // pointer, so this catches it before a file is created.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return B_NO_MEMORY;
    FILE* file = fopen(path, "wb");
    if (file == nullptr)
        return status_for_errno(errno);
    const cairo_status_t written = cairo_surface_write_to_png_stream(surface, WriteToFile, file);
    // Closing flushes what stdio still buffers, so a full disk may show only here. The result
    // therefore counts as much as cairo's status, and either failure removes the file.
    const bool closed = fclose(file) == 0;
    if (written == CAIRO_STATUS_SUCCESS && closed)
        return B_OK;
    remove(path);
    return written == CAIRO_STATUS_NO_MEMORY ? B_NO_MEMORY : B_IO_ERROR;
}

// KORVALINT_DESKTOP=headless|display forces a desktop; otherwise the display when one is named.
bool WantsDisplay() {
    // The forcing variable wins over the display variables, and an empty value counts as unset in
    // all of them. A value that is neither known word is reported and gives the headless desktop.
    const char* forced = getenv("KORVALINT_DESKTOP");
    if (forced != nullptr && *forced != '\0') {
        if (strcmp(forced, "display") == 0)
            return true;
        if (strcmp(forced, "headless") != 0)
            fprintf(stderr, "korvalint kit: KORVALINT_DESKTOP=%s is neither headless nor display\n",
                forced);
        return false;
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// A named-view request whose view is not there, reported where a test's output shows it.
void ReportNoView(BWindow* window, const char* kind, const std::string& name) {
    fprintf(stderr, "BWindow \"%s\": no %s named \"%s\"\n", window->Title(), kind, name.c_str());
}

}  // namespace

BDesktop::BDesktop() {
    // Left null on the headless desktop, and also if Open returns nothing; the rest of the class
    // tests fDisplay rather than the environment.
    if (WantsDisplay())
        fDisplay = DisplayBackend::Open(this);
    // The desktop is never destroyed; its display stops at exit, before static objects go.
    if (fDisplay != nullptr)
        std::atexit([] { BDesktop::Default().fDisplay->Stop(); });
}

// Defined here and not in the header, because unique_ptr needs the complete DisplayBackend to
// destroy it and the header only declares that class.
BDesktop::~BDesktop() = default;

BDesktop& BDesktop::Default() {
    // Never destroyed: window threads may still reach it while static objects go away at exit.
    static BDesktop* desktop = new BDesktop;
    return *desktop;
}

BRect BDesktop::Frame() const {
    return fDisplay != nullptr ? fDisplay->ScreenFrame() : kScreenFrame;
}

bool BDesktop::HasDisplay() const {
    return fDisplay != nullptr;
}

DisplayBackend* BDesktop::Display() const {
    return fDisplay.get();
}

int32 BDesktop::CountWindows() const {
    std::lock_guard<std::mutex> lock(fLock);
    return static_cast<int32>(fWindows.size());
}

// The index is only a snapshot: another thread may show or hide a window between CountWindows and
// this call. An index out of range gives an invalid messenger, so callers can test IsValid instead
// of relying on the count.
BMessenger BDesktop::WindowAt(int32 index) const {
    std::lock_guard<std::mutex> lock(fLock);
    if (index < 0 || index >= static_cast<int32>(fWindows.size()))
        return BMessenger();
    return fWindows[index].messenger;
}

BMessenger BDesktop::WindowAt(BPoint screenPoint) const {
    std::lock_guard<std::mutex> lock(fLock);
    return WindowAtLocked(screenPoint);
}

BPoint BDesktop::MousePosition() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fMouse.where;
}

uint32 BDesktop::MouseButtons() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fMouse.buttons;
}

void BDesktop::MoveMouse(BPoint screenPoint) {
    BMessenger target;
    BMessenger left;
    BMessenger pressed;
    BMessage moved;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // The live position changes even when no window is there to be told.
        fMouse.where = screenPoint;
        // Held moves coalesce, as a display server's do: the press and the latest move stay.
        if (fDisplay != nullptr && fMouse.buttons != 0 && fTrail.size() > 1)
            fTrail.back() = fMouse;
        else if (fDisplay != nullptr && fMouse.buttons != 0)
            fTrail.push_back(fMouse);
        // The pointer has left a window only if the one under it changed. Over bare desktop the
        // target is invalid, so the old window still hears the move and fHoverWindow becomes
        // invalid, which keeps it from being told again by the next move.
        target = WindowAtLocked(screenPoint);
        if (fHoverWindow != target)
            left = fHoverWindow;
        fHoverWindow = target;
        // While a button is held the window that got the press follows the pointer too, so a
        // view tracking it (a slider's thumb) sees it leave the window.
        if (fMouse.buttons != 0 && fPressWindow != target && fPressWindow != left)
            pressed = fPressWindow;
        // One message serves up to three windows, since it carries screen coordinates. The tests
        // above keep the window that got the press from receiving it twice when it is also the
        // target or the one just left.
        moved = MouseMessage(B_MOUSE_MOVED);
    }
    // Motion is dropped rather than waited for when a busy window's queue is full, as a display
    // server coalesces it; a test moving the pointer during a resize gesture must never block.
    if (left.IsValid())
        left.SendMessage(&moved, static_cast<BHandler*>(nullptr), 0);
    if (pressed.IsValid())
        pressed.SendMessage(&moved, static_cast<BHandler*>(nullptr), 0);
    if (target.IsValid())
        target.SendMessage(&moved, static_cast<BHandler*>(nullptr), 0);
}

status_t BDesktop::PressMouse(uint32 buttons, int32 clicks) {
    BMessenger target;
    BMessage down;
    Activation activation;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Buttons add up over successive presses until ReleaseMouse clears them all. This happens
        // before the search for a window, so a press over bare desktop returns B_ERROR but still
        // counts as held.
        fMouse.buttons |= buttons;
        if (fDisplay != nullptr) {
            // A new press throws away states of the previous one that GetMouse has not read, so a
            // view tracking this press starts with it.
            fTrail.assign(1, fMouse);
            fReleasedUndragged = false;
        }
        target = WindowAtLocked(fMouse.where);
        if (!target.IsValid())
            return B_ERROR;
        // A click brings its window to the front.
        auto clicked = std::find_if(fWindows.begin(), fWindows.end(),
            [&target](const Entry& entry) { return entry.messenger == target; });
        // The search cannot fail, because the target came from this same list under the same lock.
        // Raising may still leave another window in front, an alert kept before its owner, and
        // then the alert is the active one although the clicked window gets the press.
        RaiseLocked(static_cast<int32>(clicked - fWindows.begin()));
        fPressWindow = target;
        down = MouseMessage(B_MOUSE_DOWN);
        down.AddInt32("clicks", clicks);
        activation = TakeActivationLocked();
    }
    // Sent ahead of the press, so a window brought to the front can learn that it is active before
    // it handles the click.
    PostActivation(activation);
    return target.SendMessage(&down);
}

status_t BDesktop::ReleaseMouse() {
    BMessenger target;
    BMessenger pressed;
    std::unique_ptr<Drag> drag;
    BMessage up;
    {
        std::lock_guard<std::mutex> lock(fLock);
        fMouse.buttons = 0;
        // Taken out under the lock, so the drag belongs to this call alone and a second release
        // cannot drop it again.
        drag = std::move(fDrag);
        if (fDisplay != nullptr) {
            fTrail.push_back(fMouse);
            // Remembered for StartDrag: a view whose MouseDown runs late may ask for a drag after
            // this release, when no further release would come to end it.
            fReleasedUndragged = drag == nullptr;
        }
        target = WindowAtLocked(fMouse.where);
        // The swap also forgets the window that got the press, so later moves no longer follow to
        // it.
        std::swap(pressed, fPressWindow);
        if (drag != nullptr) {
            mark_as_dropped(&drag->message, fMouse.where, drag->offset);
        } else {
            up = MouseMessage(B_MOUSE_UP);
        }
    }
    // The window that got the press hears of the release wherever it happens.
    if (drag == nullptr && pressed.IsValid() && pressed != target)
        pressed.SendMessage(&up);
    if (!target.IsValid())
        return B_ERROR;
    return target.SendMessage(drag != nullptr ? &drag->message : &up);
}

void BDesktop::ScriptMouse(const std::vector<MouseState>& states) {
    std::lock_guard<std::mutex> lock(fLock);
    fScript.insert(fScript.end(), states.begin(), states.end());
}

void BDesktop::ClearMouseScript() {
    std::lock_guard<std::mutex> lock(fLock);
    fScript.clear();
}

int32 BDesktop::CountScriptedStates() const {
    std::lock_guard<std::mutex> lock(fLock);
    return static_cast<int32>(fScript.size());
}

bool BDesktop::IsDragging() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fDrag != nullptr;
}

BMessage BDesktop::DraggedMessage() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fDrag != nullptr ? fDrag->message : BMessage();
}

status_t BDesktop::PressButton(const BMessenger& window, const char* viewName) {
    // Copied, because the task runs later in the window's thread, when the caller's string may be
    // gone. B_OK means only that the task was queued: a missing name is reported there and a
    // disabled control is quietly left alone, neither of which reaches the caller.
    const std::string name = viewName != nullptr ? viewName : "";
    return RunInWindowThread(window, [name](BWindow* target) {
        BControl* control = dynamic_cast<BControl*>(target->FindView(name.c_str()));
        if (control == nullptr)
            ReportNoView(target, "control", name);
        else if (control->IsEnabled())
            control->Invoke();
    });
}

status_t BDesktop::TypeText(const BMessenger& window, const char* viewName, const char* text) {
    const std::string name = viewName != nullptr ? viewName : "";
    const std::string typed = text != nullptr ? text : "";
    return RunInWindowThread(window, [name, typed](BWindow* target) {
        // The cast also yields null for a view that has the name but is no text control, so both
        // cases are reported alike.
        BTextControl* field = dynamic_cast<BTextControl*>(target->FindView(name.c_str()));
        if (field == nullptr)
            ReportNoView(target, "text control", name);
        else
            field->SetText(typed.c_str());
    });
}

status_t BDesktop::PressKey(const char* bytes, uint32 modifiers) {
    BMessenger front;
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fWindows.empty())
            return B_ERROR;
        // Only the messenger is copied out; the front window may change or quit before the key
        // arrives, and SendMessage then gives the error.
        front = fWindows.front().messenger;
    }
    return PressKeyIn(front, bytes, modifiers);
}

status_t BDesktop::ReleaseKey(const char* bytes, uint32 modifiers) {
    BMessenger front;
    {
        std::lock_guard<std::mutex> lock(fLock);
        if (fWindows.empty())
            return B_ERROR;
        front = fWindows.front().messenger;
    }
    return PressKeyIn(front, bytes, modifiers, B_KEY_UP);
}

status_t BDesktop::TurnWheel(float deltaX, float deltaY) {
    BMessenger target;
    BMessage wheel;
    {
        std::lock_guard<std::mutex> lock(fLock);
        target = WindowAtLocked(fMouse.where);
        if (!target.IsValid())
            return B_ERROR;
        wheel = MouseMessage(B_MOUSE_WHEEL_CHANGED);
    }
    wheel.AddFloat("be:wheel_delta_x", deltaX);
    wheel.AddFloat("be:wheel_delta_y", deltaY);
    return target.SendMessage(&wheel);
}

status_t BDesktop::PressKeyIn(
    const BMessenger& window, const char* bytes, uint32 modifiers, uint32 what) {
    // Takes fLock itself, and std::mutex is not recursive, so PressKeyIn must be called without
    // it. Setting the modifiers first lets Modifiers() already agree with the key when the window
    // handles it.
    SetModifiers(modifiers);
    const char* text = bytes != nullptr ? bytes : "";
    BMessage key(what);
    key.AddString("bytes", text);
    key.AddInt32("modifiers", static_cast<int32>(modifiers));
    // The first byte goes through unsigned char to stay positive: for "é", the bytes C3 A9 in
    // UTF-8, it is 195 and not -61. Empty or null text gives 0.
    key.AddInt32("raw_char", static_cast<unsigned char>(text[0]));
    return window.SendMessage(&key);
}

uint32 BDesktop::Modifiers() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fModifiers;
}

void BDesktop::SetModifiers(uint32 modifiers) {
    std::lock_guard<std::mutex> lock(fLock);
    fModifiers = modifiers;
}

void BDesktop::SetClipboard(const char* text) {
    ClipboardStore::SetSystemText(text != nullptr ? text : "");
}

std::string BDesktop::Clipboard() const {
    return ClipboardStore::SystemText();
}

status_t BDesktop::CloseWindow(const BMessenger& window) {
    BMessage close(B_QUIT_REQUESTED);
    return window.SendMessage(&close);
}

BDesktop::alert_responder BDesktop::SetAlertResponder(alert_responder responder) {
    std::lock_guard<std::mutex> lock(fLock);
    // The swap leaves the former responder in the parameter, so a test can install its own and
    // later put back what it got here.
    std::swap(fResponder, responder);
    return responder;
}

status_t BDesktop::WaitUntilHandled(const BMessenger& looper) const {
    return looper.WaitUntilHandled();
}

status_t BDesktop::WaitUntilIdle(const BMessenger& window) {
    // The window's own thread looks at its queue when it handles a probe: no message can be in
    // flight then, so an empty queue means idle. Otherwise probe again behind what is queued.
    for (;;) {
        int32 id = 0;
        {
            std::lock_guard<std::mutex> lock(fLock);
            // Each round uses a fresh id, so a late answer to an earlier probe cannot be taken for
            // this one.
            id = fNextProbe++;
            fProbes[id] = Probe::kPending;
        }
        BMessage probe(kIdleProbe);
        probe.AddInt32("probe", id);
        status_t status = window.SendMessage(&probe);
        if (status == B_OK)
            status = window.WaitUntilHandled();
        Probe answer;
        {
            std::lock_guard<std::mutex> lock(fLock);
            answer = fProbes[id];
            // Erased whether or not the send or the wait worked, so abandoned probes do not pile
            // up; ProbeAnswered ignores an id that is gone.
            fProbes.erase(id);
        }
        if (status != B_OK)
            return status;
        // The looper has handled the probe, yet nobody answered it, so it is no window. If instead
        // a button's message was queued behind the probe, the answer is kBusy, and the next probe
        // waits behind that message.
        if (answer == Probe::kPending)
            return B_BAD_VALUE;
        if (answer == Probe::kIdle)
            return B_OK;
    }
}

status_t BDesktop::WriteScreenshot(const char* path) {
    if (path == nullptr)
        return B_BAD_VALUE;
    std::vector<BMessenger> windows;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Walks the list from its end, so the front window is painted last and covers the others.
        for (auto entry = fWindows.rbegin(); entry != fWindows.rend(); ++entry)
            windows.push_back(entry->messenger);
    }
    // The desktop's mutex is not held while windows are locked: they take it after their lock.
    Surface screen = MakeSurface(kScreenFrame, ui_color(B_DESKTOP_COLOR));
    Context context(cairo_create(screen.get()), cairo_destroy);
    for (const BMessenger& messenger : windows) {
        status_t status = B_OK;
        // A window that went meanwhile is left out.
        if (BWindow* window = LockWindow(messenger, &status)) {
            RenderPass::DrawWindow(window, context.get(), window->Frame().LeftTop());
            window->Unlock();
        }
    }
    return WritePng(screen.get(), path);
}

status_t BDesktop::WriteScreenshot(const BMessenger& messenger, const char* path) {
    if (path == nullptr)
        return B_BAD_VALUE;
    status_t status = B_OK;
    BWindow* window = LockWindow(messenger, &status);
    if (window == nullptr)
        return status;
    // Made while the window is locked, so the size matches the views drawn into it. White shows
    // wherever they paint nothing.
    Surface picture = MakeSurface(window->Bounds(), rgb_color{255, 255, 255, 255});
    Context context(cairo_create(picture.get()), cairo_destroy);
    RenderPass::DrawWindow(window, context.get(), BPoint(0, 0));
    // Unlocked before the file is written, so a slow disk does not hold up the window's thread.
    window->Unlock();
    return WritePng(picture.get(), path);
}

// On success the window comes back locked and the caller has to unlock it. Must not be called with
// fLock held, as windows take their own lock first and the desktop's second.
BWindow* BDesktop::LockWindow(const BMessenger& messenger, status_t* status) {
    if (!messenger.LockTarget()) {
        *status = B_BAD_PORT_ID;
        return nullptr;
    }
    BLooper* looper = nullptr;
    // With its lock held the looper cannot go away, which is what makes the pointer usable here.
    messenger.Target(&looper);
    BWindow* window = dynamic_cast<BWindow*>(looper);
    if (window == nullptr) {
        // A looper that is no window is unlocked again, because a caller that gets null has
        // nothing to unlock.
        looper->Unlock();
        *status = B_BAD_VALUE;
    }
    return window;
}

void BDesktop::ProbeAnswered(int32 probe, bool idle) {
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fProbes.find(probe);
    // The waiter may have given up and erased its entry; adding one now would leave it in the map
    // for good.
    if (found != fProbes.end())
        found->second = idle ? Probe::kIdle : Probe::kBusy;
}

status_t BDesktop::RunInWindowThread(const BMessenger& window, std::function<void(BWindow*)> task) {
    int32 id = 0;
    {
        std::lock_guard<std::mutex> lock(fLock);
        id = fNextTask++;
        // Stored before the message is sent, since the window's thread may handle it before
        // SendMessage returns. If the send fails, the entry is taken back below.
        fTasks[id] = std::move(task);
    }
    BMessage message(kRunTask);
    message.AddInt32("task", id);
    const status_t status = window.SendMessage(&message);
    if (status != B_OK) {
        std::lock_guard<std::mutex> lock(fLock);
        fTasks.erase(id);
    }
    return status;
}

void BDesktop::RunTask(int32 task, BWindow* window) {
    std::function<void(BWindow*)> run;
    {
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fTasks.find(task);
        if (found == fTasks.end())
            return;
        // Moved out and erased under one lock, so a task runs at most once. The task may itself
        // call the desktop, which would deadlock if the mutex were still held.
        run = std::move(found->second);
        fTasks.erase(found);
    }
    // Outside the desktop's mutex, as every call into a window is.
    run(window);
}

void BDesktop::WindowShown(int32 token, const BMessenger& window, BRect frame, const char* title,
    uint32 flags, thread_id thread) {
    Activation activation;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // A window shown again loses its old entry first, so a token stands in the list at most
        // once. The new entry goes to the front and starts without an owner.
        const int32 index = IndexOf(token);
        if (index >= 0)
            fWindows.erase(fWindows.begin() + index);
        fWindows.insert(fWindows.begin(), Entry{token, window, frame, thread});
        activation = TakeActivationLocked();
    }
    if (fDisplay != nullptr)
        fDisplay->OpenWindow(token, window, frame, title, flags);
    PostActivation(activation);
}

void BDesktop::WindowHidden(int32 token) {
    Activation activation;
    {
        std::lock_guard<std::mutex> lock(fLock);
        const int32 index = IndexOf(token);
        if (index >= 0)
            fWindows.erase(fWindows.begin() + index);
        // Hiding the front window makes the next one active: with A before B, hiding A yields the
        // pair (A, B). Hiding a window that is not listed changes nothing, and the pair then holds
        // the same window twice.
        activation = TakeActivationLocked();
    }
    if (fDisplay != nullptr)
        fDisplay->CloseWindow(token);
    PostActivation(activation);
}

void BDesktop::WindowMinimized(int32 token, const BMessenger& window, BRect frame, bool minimized) {
    Activation activation;
    {
        std::lock_guard<std::mutex> lock(fLock);
        const int32 index = IndexOf(token);
        const thread_id thread = index >= 0 ? fWindows[index].thread : -1;
        if (index >= 0)
            fWindows.erase(fWindows.begin() + index);
        if (!minimized)
            fWindows.insert(fWindows.begin(), Entry{token, window, frame, thread});
        activation = TakeActivationLocked();
    }
    if (fDisplay != nullptr)
        fDisplay->MinimizeWindow(token, minimized);
    PostActivation(activation);
}

void BDesktop::ActivateWindow(int32 token, bool active) {
    // Reorder comes first and returns false for a window that is not shown, so the display is
    // never asked to raise one missing from the list.
    if (Reorder(token, active) && fDisplay != nullptr && active)
        fDisplay->RaiseWindow(token);
}

void BDesktop::WindowFocused(int32 token) {
    // Goes past ActivateWindow on purpose: the display reported this focus itself, so it is not
    // asked to raise the window in return.
    Reorder(token, true);
}

bool BDesktop::Reorder(int32 token, bool front) {
    Activation activation;
    {
        std::lock_guard<std::mutex> lock(fLock);
        const int32 index = IndexOf(token);
        if (index < 0)
            return false;
        auto entry = fWindows.begin() + index;
        if (front)
            RaiseLocked(index);
        else
            std::rotate(entry, entry + 1, fWindows.end());
        activation = TakeActivationLocked();
    }
    PostActivation(activation);
    return true;
}

// Needs fLock, held since the change of the list. Reading and replacing fActive in one step makes
// successive changes link up, A to B and then B to C, so no window is skipped as the previous one.
BDesktop::Activation BDesktop::TakeActivationLocked() {
    const BMessenger previous = fActive;
    fActive = fWindows.empty() ? BMessenger() : fWindows.front().messenger;
    return Activation{previous, fActive};
}

void BDesktop::PostActivation(const Activation& change) {
    const auto& [previous, current] = change;
    // Most changes behind the front window end here. Otherwise the window losing activity is told
    // before the one gaining it; either side is invalid when no window was or is shown, and is
    // passed over.
    if (previous == current)
        return;
    // Never waits: a window may tell itself while it holds its own lock.
    for (const auto& [window, active] : {std::pair{previous, false}, std::pair{current, true}}) {
        BMessage activated(B_WINDOW_ACTIVATED);
        activated.AddBool("active", active);
        if (window.IsValid())
            window.SendMessage(&activated, static_cast<BHandler*>(nullptr), 0);
    }
}

void BDesktop::WindowMoved(int32 token, BRect frame, bool toDisplay) {
    {
        std::lock_guard<std::mutex> lock(fLock);
        const int32 index = IndexOf(token);
        // The stored frame decides which window the pointer hits, so it has to follow each move. A
        // window not in the list needs no update, as it hands over its frame when it is shown.
        if (index >= 0)
            fWindows[index].frame = frame;
    }
    if (fDisplay != nullptr && toDisplay)
        fDisplay->MoveWindow(token, frame);
}

void BDesktop::WindowRetitled(int32 token, const char* title) {
    if (fDisplay != nullptr)
        fDisplay->SetTitle(token, title);
}

BDesktop::MouseState BDesktop::ReadMouse() {
    std::lock_guard<std::mutex> lock(fLock);
    // Scripted states come before the trail, and the trail before the live state. Headless the
    // trail stays empty. With two scripted states, the first two calls return them in order and
    // the third returns the live pointer.
    std::vector<MouseState>& states = fScript.empty() ? fTrail : fScript;
    if (states.empty()) {
        fLastRead = fMouse;
        return fMouse;
    }
    // Kept for DragPointer: on a display the live pointer may already be well past the state the
    // view acted on.
    fLastRead = states.front();
    states.erase(states.begin());
    return fLastRead;
}

BPoint BDesktop::DragPointer() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fDisplay != nullptr ? fLastRead.where : fMouse.where;
}

void BDesktop::StartDrag(const BMessage& message, BPoint offset) {
    BMessenger target;
    BMessage dropped(message);
    {
        std::lock_guard<std::mutex> lock(fLock);
        // The real button went up before the view got to start the drag: it ends there.
        if (fDisplay == nullptr || !fReleasedUndragged || fMouse.buttons != 0) {
            // The drag is held until ReleaseMouse takes it. This is the usual path: headless, with
            // a button still down, or with no unclaimed release behind it.
            fDrag = std::make_unique<Drag>(Drag{message, offset});
            return;
        }
        // The release is used up by this drag, so another one started before the next press is
        // held as usual and not dropped at once.
        fReleasedUndragged = false;
        mark_as_dropped(&dropped, fMouse.where, offset);
        target = WindowAtLocked(fMouse.where);
    }
    if (target.IsValid())
        target.SendMessage(&dropped);
}

int32 BDesktop::AnswerAlert(BAlert* alert) {
    int32 choice = 0;
    if (AnswerAlertAtOnce(alert, &choice))
        return choice;
    return alert->WaitForClick();
}

bool BDesktop::AnswerAlertAtOnce(BAlert* alert, int32* choice) {
    alert_responder responder;
    int32 owner = -1;
    {
        std::lock_guard<std::mutex> lock(fLock);
        // Copied so that it can be called after the lock is released: a responder may block or
        // call back into the desktop.
        responder = fResponder;
        const thread_id caller = find_thread(nullptr);
        for (const Entry& entry : fWindows) {
            // Looks for a window run by the calling thread, which is the one the alert has to stay
            // in front of. An asynchronous alert calls from its own thread, so its own entry is
            // excluded; with no other match the owner stays -1.
            if (entry.thread == caller && entry.token != alert->Token())
                owner = entry.token;
        }
        const int32 index = IndexOf(alert->Token());
        if (index >= 0)
            fWindows[index].owner = owner;
    }
    if (fDisplay != nullptr && owner >= 0)
        fDisplay->KeepInFront(alert->Token(), owner);
    if (responder) {
        *choice = responder(alert);
        // A negative answer returns false, and AnswerAlert then waits for a click, even on the
        // headless desktop.
        return *choice >= 0;
    }
    if (fDisplay != nullptr)
        return false;
    // Headless and without a responder nobody can click, so the alert is printed with its button
    // labels and the first button, index 0, is chosen instead of blocking forever.
    fprintf(stderr, "alert \"%s\": %s", alert->Title(), alert->Text());
    for (int32 index = 0; index < alert->CountButtons(); index++)
        fprintf(stderr, " [%s]", alert->ButtonAt(index)->Label());
    fprintf(stderr, "\n");
    *choice = 0;
    return true;
}

// Needs fLock and a valid index. Say C, D, W, A are listed, A is owned by W, and W is raised: the
// first rotate gives W, C, D, A, the partition gathers the owned windows behind it as W, A, C, D,
// and the last rotate moves W behind them: A, W, C, D. Without owned windows the last two steps
// change nothing.
void BDesktop::RaiseLocked(int32 index) {
    const int32 token = fWindows[index].token;
    std::rotate(fWindows.begin(), fWindows.begin() + index, fWindows.begin() + index + 1);
    auto kept = std::stable_partition(fWindows.begin() + 1, fWindows.end(),
        [token](const Entry& entry) { return entry.owner == token; });
    std::rotate(fWindows.begin(), fWindows.begin() + 1, kept);
}

// Reads the list without locking, so the caller must hold fLock and may use the index only until
// it releases the lock or changes the list.
int32 BDesktop::IndexOf(int32 token) const {
    for (size_t index = 0; index < fWindows.size(); index++) {
        if (fWindows[index].token == token)
            return static_cast<int32>(index);
    }
    return -1;
}

// For callers that already hold fLock, where the public WindowAt would lock it a second time. The
// list runs front first, so the first frame containing the point is the topmost window there.
BMessenger BDesktop::WindowAtLocked(BPoint screenPoint) const {
    for (const Entry& entry : fWindows) {
        if (entry.frame.Contains(screenPoint))
            return entry.messenger;
    }
    return BMessenger();
}

// Reads the pointer and the modifiers, so fLock must be held, and the state must be updated first:
// ReleaseMouse clears the buttons before it builds B_MOUSE_UP, which therefore carries 0.
BMessage BDesktop::MouseMessage(uint32 what) const {
    BMessage message(what);
    message.AddPoint("screen_where", fMouse.where);
    message.AddInt32("buttons", static_cast<int32>(fMouse.buttons));
    message.AddInt32("modifiers", static_cast<int32>(fModifiers));
    return message;
}
