// A window that can zoom and minimize, as a window manager meets it: it prints "zoom W H" when
// it zooms (the window manager's maximize asks it to) and "minimized 1" or "minimized 0" when it
// is minimized or brought back; closing it ends the program.
#include <Application.h>
#include <Window.h>

#include <cstdio>

namespace {

class StatesWindow : public BWindow {
public:
    StatesWindow() : BWindow(BRect(100, 100, 399, 299), "States", B_TITLED_WINDOW, 0) {}

    void Zoom(BPoint origin, float width, float height) override {
        printf("zoom %g %g\n", width, height);
        fflush(stdout);
        BWindow::Zoom(origin, width, height);
    }
    void Minimize(bool minimize) override {
        printf("minimized %d\n", minimize ? 1 : 0);
        fflush(stdout);
        BWindow::Minimize(minimize);
    }
    bool QuitRequested() override {
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }
};

class StatesApp : public BApplication {
public:
    StatesApp() : BApplication("application/x-vnd.Korvalint-WindowStateProgram") {}
    void ReadyToRun() override { (new StatesWindow)->Show(); }
};

}  // namespace

int main() {
    StatesApp application;
    application.Run();
    return 0;
}
