/*
 * Checks which hooks a running application calls, in what order, and how pulses and the global
 * messenger behave. The applications here drive themselves: ReadyToRun posts messages or starts
 * the pulse, and a quit request ends Run. What the hooks noted is read after Run has returned.
 */
#include <AppDefs.h>
#include <Application.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes which hook runs, in order, and whether the application was still launching then.
class HookedApp : public BApplication {
public:
    HookedApp() : BApplication("application/x-vnd.korvalint-hooks") {}

    void ArgvReceived(int32 argc, char** argv) override {
        Note("argv");
        arguments.assign(argv, argv + argc);
        // As in main, the argument list ends with a null pointer after its argc entries.
        EXPECT_EQ(argv[argc], nullptr);
    }
    void ReadyToRun() override {
        Note("ready");
        PostMessage(B_ABOUT_REQUESTED);
        PostMessage(B_REFS_RECEIVED);
        // Posted last, so the two messages before it are handled before the loop ends.
        PostMessage(B_QUIT_REQUESTED);
    }
    void AboutRequested() override { Note("about"); }
    void RefsReceived(BMessage* message) override {
        Note("refs");
        EXPECT_EQ(message->what, static_cast<uint32>(B_REFS_RECEIVED));
    }
    // A message that reached no hook of its own would land here and show up as an extra event.
    void MessageReceived(BMessage*) override { Note("other"); }

    std::vector<std::string> events;
    std::vector<bool> launching;
    std::vector<std::string> arguments;

private:
    // Both lists grow together, so an index names the same call in each.
    void Note(const char* event) {
        events.push_back(event);
        launching.push_back(IsLaunching());
    }
};

// The test program is started with at least the test filter as an argument.
TEST(ApplicationHooksTest, HooksRunInThePlatformsOrder) {
    HookedApp app;
    EXPECT_EQ(be_app_messenger, BMessenger(&app));
    app.Run();
    EXPECT_EQ(app.events, (std::vector<std::string>{"argv", "ready", "about", "refs"}));
    EXPECT_EQ(app.launching, (std::vector<bool>{true, true, false, false}));
    ASSERT_GE(app.arguments.size(), 2u);
    EXPECT_NE(app.arguments[0].find("kit_tests"), std::string::npos);
    EXPECT_EQ(app.arguments[1].rfind("--gtest", 0), 0u);
}

TEST(ApplicationHooksTest, TheApplicationMessengerLastsAsLongAsTheApplication) {
    EXPECT_FALSE(be_app_messenger.IsValid());
    {
        HookedApp app;
        EXPECT_TRUE(be_app_messenger.IsValid());
        EXPECT_EQ(be_app_messenger.SendMessage(B_ABOUT_REQUESTED), B_OK);
    }
    EXPECT_FALSE(be_app_messenger.IsValid());
    EXPECT_EQ(be_app_messenger.SendMessage(B_ABOUT_REQUESTED), B_BAD_PORT_ID);
}

// Quits on its third pulse.
class PulsingApp : public BApplication {
public:
    PulsingApp() : BApplication("application/x-vnd.korvalint-pulse") {}

    // The rate is in microseconds, so this is one pulse a millisecond.
    void ReadyToRun() override { SetPulseRate(1000); }
    void Pulse() override {
        // Tests for exactly 3, so that a late fourth pulse doesn't post a second quit request.
        if (++pulses == 3) {
            SetPulseRate(0);
            PostMessage(B_QUIT_REQUESTED);
        }
    }

    int pulses = 0;
};

TEST(ApplicationHooksTest, APulseRateSendsPulsesUntilItIsZero) {
    PulsingApp app;
    app.Run();
    // Pulses already queued when the rate went to 0 may come before the quit request.
    EXPECT_GE(app.pulses, 3);
}

}  // namespace
