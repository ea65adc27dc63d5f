#ifndef KORVALINT_X_SERVER_H
#define KORVALINT_X_SERVER_H

// An Xvfb server of the display tests' own, and what they ask of it: xdotool for real pointer and
// key events, ImageMagick's import for a window's picture, Xlib for a window's place and its close
// box.
#include <Rect.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class XServer {
public:
    // KORVALINT_TEST_DISPLAY names a running server to use (CI starts one); otherwise a server is
    // started on the first free display of KORVALINT_TEST_DISPLAYS ("FIRST-LAST").
    XServer() {
        const char* given = getenv("KORVALINT_TEST_DISPLAY");
        if (given != nullptr && *given != '\0') {
            fName = given;
            return;
        }
        int first = 0;
        int last = 0;
        if (sscanf(KORVALINT_TEST_DISPLAYS, "%d-%d", &first, &last) != 2)
            return;
        for (int number = first; number <= last && fName.empty(); number++)
            Start(number);
    }
    ~XServer() {
        if (fServer > 0) {
            kill(fServer, SIGTERM);
            waitpid(fServer, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", or empty when no server could be had.
    const std::string& Name() const { return fName; }

    // Where a window's content stands on the screen (window managers' frames left out), as
    // the server has it; invalid when the window cannot be read.
    BRect Geometry(unsigned long window) const {
        Display* display = XOpenDisplay(fName.c_str());
        if (display == nullptr)
            return BRect();
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        unsigned int border = 0;
        unsigned int depth = 0;
        BRect frame;
        if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) != 0 &&
            XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) != 0)
            frame = BRect(x, y, x + static_cast<float>(width) - 1, y + static_cast<float>(height) - 1);
        XCloseDisplay(display);
        return frame;
    }

    // Sends the close box's WM_DELETE_WINDOW to a window, as a window manager does.
    bool Close(unsigned long window) const {
        Display* display = XOpenDisplay(fName.c_str());
        if (display == nullptr)
            return false;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
        XCloseDisplay(display);
        return sent;
    }

private:
    // Xvfb tells a parent that ignores SIGUSR1 that it is ready by sending it that signal.
    void Start(int number) {
        const std::string name = ":" + std::to_string(number);
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            return;
        sigset_t ready;
        sigemptyset(&ready);
        sigaddset(&ready, SIGUSR1);
        sigaddset(&ready, SIGCHLD);  // the server gave up: the display is someone else's
        sigset_t previous;
        sigprocmask(SIG_BLOCK, &ready, &previous);
        const pid_t server = fork();
        if (server == 0) {
            signal(SIGUSR1, SIG_IGN);
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        const timespec limit{20, 0};
        const bool started = server > 0 && sigtimedwait(&ready, nullptr, &limit) == SIGUSR1;
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (!started) {
            if (server > 0) {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
            return;
        }
        fServer = server;
        fName = name;
    }

    pid_t fServer = -1;
    std::string fName;
};

#endif
