// A message runner ticks the application a few times; a common filter keeps one kind of message
// from the application's handler.
#include <Application.h>
#include <MessageFilter.h>
#include <MessageRunner.h>

#include <cstdio>

enum {
    kTick = 'tick',
    kNoise = 'nois',
};

// Runs only for kNoise, the code the filter is built with; B_SKIP_MESSAGE ends the dispatch before
// MessageReceived.
filter_result DropNoise(BMessage*, BHandler**, BMessageFilter*) {
    return B_SKIP_MESSAGE;
}

class TickApp : public BApplication {
public:
    TickApp() : BApplication("application/x-vnd.typical-ticker") {
        // The looper takes ownership of the filter, so it is not deleted here.
        AddCommonFilter(new BMessageFilter(kNoise, DropNoise));
    }

    void ReadyToRun() override {
        // Posted before the runner exists, so it is queued ahead of the ticks and an unfiltered
        // one would set noise before the fifth tick quits.
        PostMessage(kNoise);
        BMessage tick(kTick);
        // Five ticks at intervals of 10000 microseconds, about 50 ms in all.
        fRunner = new BMessageRunner(be_app_messenger, &tick, 10000, 5);
        // Without a runner no tick would ever end Run; quitting here leaves ticks at 0, which main
        // reports as a failure.
        if (fRunner->InitCheck() != B_OK)
            PostMessage(B_QUIT_REQUESTED);
    }
    void MessageReceived(BMessage* message) override {
        switch (message->what) {
            case kTick:
                if (++ticks == 5)
                    PostMessage(B_QUIT_REQUESTED);
                break;
            case kNoise:
                noise = true;
                break;
            default:
                BApplication::MessageReceived(message);
        }
    }
    ~TickApp() override { delete fRunner; }

    int ticks = 0;
    bool noise = false;

private:
    BMessageRunner* fRunner = nullptr;
};

int main() {
    TickApp app;
    app.Run();
    if (app.ticks != 5 || app.noise) {
        fprintf(stderr, "%d ticks, noise %s\n", app.ticks, app.noise ? "through" : "filtered");
        return 1;
    }
    return 0;
}
