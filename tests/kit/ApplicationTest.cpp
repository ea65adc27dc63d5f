/*
 * Checks the life of an application object: when be_app is set, how Run ends, and what the
 * destructor does to other loopers. The test's own thread runs the loop, and NotingApp records
 * each event with its thread for comparison after Run.
 */
#include <AppDefs.h>
#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "LooperProbes.h"

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// Notes what runs in it and where; its QuitRequested refuses `refusals` times.
class NotingApp : public BApplication {
public:
    explicit NotingApp(int32 refusals = 0)
        : BApplication("application/x-vnd.korvalint-test"), fRefusals(refusals) {}

    void ReadyToRun() override {
        events.push_back("ready");
        threads.push_back(find_thread(nullptr));
        if (onReady)
            onReady();
    }
    void MessageReceived(BMessage* message) override {
        events.push_back(message->what == kNote ? "note" : "other");
        threads.push_back(find_thread(nullptr));
    }
    bool QuitRequested() override {
        events.push_back("quit?");
        // Compares before counting down: with one refusal the first request sees 1 and is refused,
        // the second sees 0 and is accepted.
        return fRefusals-- <= 0;
    }

    std::function<void()> onReady;
    std::vector<std::string> events;
    std::vector<thread_id> threads;

private:
    int32 fRefusals;
};

TEST(ApplicationTest, BeAppIsTheLiveApplication) {
    EXPECT_EQ(be_app, nullptr);
    {
        NotingApp app;
        EXPECT_EQ(be_app, &app);
        EXPECT_STREQ(be_app->Signature(), "application/x-vnd.korvalint-test");
    }
    EXPECT_EQ(be_app, nullptr);
}

TEST(ApplicationTest, RunEndsOnAQuitRequestFromAnotherThread) {
    NotingApp app(1);
    // Posted before Run, so it waits in the queue and is handled after ReadyToRun.
    ASSERT_EQ(app.PostMessage(kNote), B_OK);
    std::thread sender;
    app.onReady = [&sender] {
        // The lambda only starts the thread; it is joined after Run, since joining it here would
        // hold up the loop that has to answer its requests.
        sender = std::thread([] {
            BMessenger messenger(be_app);
            messenger.SendMessage(B_QUIT_REQUESTED);  // refused
            messenger.SendMessage(B_QUIT_REQUESTED);
        });
    };
    EXPECT_EQ(app.Run(), find_thread(nullptr));
    sender.join();

    EXPECT_EQ(app.events, (std::vector<std::string>{"ready", "note", "quit?", "quit?"}));
    for (thread_id thread : app.threads)
        EXPECT_EQ(thread, find_thread(nullptr));
    EXPECT_FALSE(BMessenger(&app).IsValid());
}

TEST(ApplicationTest, QuitEndsRunWithoutDeletingTheApplication) {
    NotingApp app;
    app.onReady = [&app] { app.Quit(); };
    app.PostMessage(kNote);  // dropped: the loop ends first
    app.Run();
    EXPECT_EQ(app.events, std::vector<std::string>{"ready"});
    // The object lives on the stack and has to stay usable after Quit.
    EXPECT_STREQ(app.Signature(), "application/x-vnd.korvalint-test");
}

TEST(ApplicationTest, DestructorQuitsTheOtherLoopersAndWaits) {
    std::promise<thread_id> destroyedIn;
    std::future<thread_id> destroyed = destroyedIn.get_future();
    thread_id looperThread = -1;
    {
        NotingApp app;
        auto* looper = new RecordingLooper(B_LOOPER_PORT_DEFAULT_CAPACITY, &destroyedIn);
        looperThread = looper->Run();
        looper->PostMessage(kNote);
    }
    // Waits for no time at all: the looper must already be gone when the application's destructor
    // returns.
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(destroyed.get(), looperThread);
}

}  // namespace
