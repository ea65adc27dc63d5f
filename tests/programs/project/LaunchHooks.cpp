// The application's launch: its arguments, then ReadyToRun, then an about request, then quitting
// through the application messenger.
#include <Application.h>

#include <cstdio>
#include <cstring>

class LaunchApp : public BApplication {
public:
    LaunchApp() : BApplication("application/x-vnd.typical-launch") {}

    void ArgvReceived(int32 argc, char** argv) override {
        // argv[0] is the program itself, so argc is 3 for the two expected arguments.
        fArguments = argc == 3 && strcmp(argv[1], "first") == 0 && strcmp(argv[2], "second") == 0;
    }
    void ReadyToRun() override {
        // Copying fArguments instead of setting true records the order: fReady holds only if the
        // arguments came first, and AboutRequested copies fReady in the same way.
        fReady = fArguments;
        be_app_messenger.SendMessage(B_ABOUT_REQUESTED);
        // Queued behind the about request, so AboutRequested has run before the quit ends Run.
        PostMessage(B_QUIT_REQUESTED);
    }
    void AboutRequested() override { fAbout = fReady; }

    bool Passed() const { return fArguments && fReady && fAbout; }

private:
    bool fArguments = false;
    bool fReady = false;
    bool fAbout = false;
};

int main() {
    LaunchApp app;
    app.Run();
    if (!app.Passed()) {
        fprintf(stderr, "the hooks did not run in order\n");
        return 1;
    }
    return 0;
}
