#include <Alert.h>
#include <Button.h>
#include <Desktop.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include "WindowProbes.h"

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace {

enum : uint32 {
    kAsk = 'ask ',
    kPing = 'ping',
};

using AlertTest = DesktopTest;

// What a responder saw of an alert.
struct Seen {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    thread_id thread = -1;
    bool frontmost = false;
    BMessenger alert;
};

Seen Look(BAlert* alert) {
    Seen seen{alert->Title(), alert->Text(), {}, find_thread(nullptr),
        BDesktop::Default().WindowAt(0) == BMessenger(alert), BMessenger(alert)};
    for (int32 index = 0; index < alert->CountButtons(); index++)
        seen.buttons.push_back(alert->ButtonAt(index)->Label());
    return seen;
}

TEST_F(AlertTest, GoBlocksItsThreadUntilTheResponderAnswers) {
    std::promise<Seen> entered;
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    desktop.SetAlertResponder([&](BAlert* alert) {
        entered.set_value(Look(alert));
        answered.wait();
        return 2;
    });
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    int32 choice = -1;
    std::atomic<int32> pings = 0;
    window->onMessage = [&](BMessage* message) {
        if (message->what == kAsk)
            choice = (new BAlert("Question", "Which one?", "One", "Two", "Three"))->Go();
        else if (message->what == kPing)
            pings++;
    };
    const BMessenger messenger = Shown(window);

    messenger.SendMessage(kAsk);
    const Seen seen = entered.get_future().get();
    messenger.SendMessage(kPing);
    EXPECT_EQ(pings, 0);
    EXPECT_EQ(window->CountQueuedMessages(), 1);
    EXPECT_EQ(seen.thread, window->Thread());
    EXPECT_TRUE(seen.frontmost);
    EXPECT_TRUE(seen.alert.IsValid());

    answer.set_value();
    Wait(messenger);

    EXPECT_EQ(pings, 1);
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(seen.text, "Which one?");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"One", "Two", "Three"}));
    // Go deleted the alert before returning.
    EXPECT_FALSE(seen.alert.IsValid());
    EXPECT_EQ(desktop.CountWindows(), 1);
    QuitWindow(messenger);
}

TEST_F(AlertTest, WithoutAResponderTheAlertIsWrittenAndItsFirstButtonChosen) {
    testing::internal::CaptureStderr();
    const int32 choice = (new BAlert("Debug Only", "Canceled!", "OK", nullptr, nullptr,
                              B_WIDTH_AS_USUAL, B_INFO_ALERT))
                             ->Go();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "alert \"Debug Only\": Canceled! [OK]\n");
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(desktop.CountWindows(), 0);
}

TEST_F(AlertTest, ButtonsStopAtTheFirstMissingOneAndSitOnTheRight) {
    auto* alert =
        new BAlert("Title", "Text", "Left", nullptr, "Ignored", B_WIDTH_FROM_WIDEST, B_STOP_ALERT);
    EXPECT_EQ(alert->CountButtons(), 1);
    EXPECT_EQ(alert->ButtonAt(1), nullptr);
    EXPECT_EQ(alert->Type(), B_STOP_ALERT);
    const BRect button = alert->ButtonAt(0)->Frame();
    EXPECT_EQ(button.right, alert->Bounds().right - 10);
    EXPECT_EQ(button.bottom, alert->Bounds().bottom - 10);
    alert->Lock();
    alert->Quit();
}

TEST_F(AlertTest, WidestButtonSetsTheWidthOfAll) {
    auto* alert =
        new BAlert("Title", "Text", "No", "A much longer label", nullptr, B_WIDTH_FROM_WIDEST);
    EXPECT_EQ(alert->ButtonAt(0)->Frame().Width(), alert->ButtonAt(1)->Frame().Width());
    EXPECT_LT(alert->ButtonAt(0)->Frame().right, alert->ButtonAt(1)->Frame().left);
    alert->Lock();
    alert->Quit();
}

}  // namespace
