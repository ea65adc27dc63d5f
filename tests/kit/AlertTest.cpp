/*
 * Runs alerts on the test desktop and checks how they block, answer, lay themselves out and draw.
 * In the tests that call Go, a responder set on the desktop stands in for the person: it returns a
 * button's index, or -1 to leave the choice to pressed keys, and without one the alert goes to
 * stderr. The layout and drawing tests never call Go; they measure frames or read pixels from a
 * screenshot. Go deletes its alert, so those tests must lock and quit theirs themselves.
 */
#include <Alert.h>
#include <Button.h>
#include <Desktop.h>
#include <Invoker.h>
#include <Message.h>
#include <Messenger.h>
#include <TextView.h>

#include <gtest/gtest.h>

#include "Picture.h"
#include "WindowProbes.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// kAsk makes the probe window open an alert from its own thread, kPing is only counted, and
// kAnswered is what the invoker sends.
enum : uint32 {
    kAsk = 'ask ',
    kPing = 'ping',
    kAnswered = 'answ',
};

using AlertTest = DesktopTest;

// What a responder saw of an alert.
struct Seen {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    thread_id thread = -1;
    bool frontmost = false;
    // A messenger instead of a pointer, because the alert is deleted by the time the test looks:
    // IsValid can still be asked then.
    BMessenger alert;
};

// Has to be called from within the responder, since the thread it notes is the calling one and the
// alert must still exist. Title, text and labels are copied into strings that outlive it.
Seen Look(BAlert* alert) {
    Seen seen{alert->Title(), alert->Text(), {}, find_thread(nullptr),
        BDesktop::Default().WindowAt(0) == BMessenger(alert), BMessenger(alert)};
    for (int32 index = 0; index < alert->CountButtons(); index++)
        seen.buttons.push_back(alert->ButtonAt(index)->Label());
    return seen;
}

TEST_F(AlertTest, GoBlocksItsThreadUntilTheResponderAnswers) {
    // The two promises form a handshake: `entered` tells the test that the responder is running,
    // and `answer` holds the responder there until the test has looked at the blocked window.
    std::promise<Seen> entered;
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    desktop.SetAlertResponder([&](BAlert* alert) {
        entered.set_value(Look(alert));
        answered.wait();
        // Buttons count from 0, so 2 is "Three".
        return 2;
    });
    auto* window = new ProbeWindow(BRect(0, 0, 200, 100));
    int32 choice = -1;
    // Atomic because the test's thread reads it while the window's thread may be counting.
    // `choice` is read only after the Wait below, so a plain integer does.
    std::atomic<int32> pings = 0;
    window->onMessage = [&](BMessage* message) {
        if (message->what == kAsk)
            choice = (new BAlert("Question", "Which one?", "One", "Two", "Three"))->Go();
        else if (message->what == kPing)
            pings++;
    };
    const BMessenger messenger = Shown(window);

    messenger.SendMessage(kAsk);
    // From here the window's thread is inside Go, so the ping sent next must stay in the queue.
    const Seen seen = entered.get_future().get();
    messenger.SendMessage(kPing);
    EXPECT_EQ(pings, 0);
    // The ping waits behind the news that the alert took the front from the window.
    EXPECT_EQ(window->CountQueuedMessages(), 2);
    // Go was called from the window's handler, and the responder runs on that same thread.
    EXPECT_EQ(seen.thread, window->Thread());
    EXPECT_TRUE(seen.frontmost);
    EXPECT_TRUE(seen.alert.IsValid());

    answer.set_value();
    // The queued ping can be handled only once Go has returned, so the results are checked after
    // this wait.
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
    // Capturing has to start before Go, which writes the alert and returns at once with index 0.
    testing::internal::CaptureStderr();
    const int32 choice = (new BAlert("Debug Only", "Canceled!", "OK", nullptr, nullptr,
                              B_WIDTH_AS_USUAL, B_INFO_ALERT))
                             ->Go();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "alert \"Debug Only\": Canceled! [OK]\n");
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(desktop.CountWindows(), 0);
}

TEST_F(AlertTest, ButtonsStopAtTheFirstMissingOneAndSitOnTheRight) {
    // The null second label ends the list, so the third is dropped although it is given.
    auto* alert =
        new BAlert("Title", "Text", "Left", nullptr, "Ignored", B_WIDTH_FROM_WIDEST, B_STOP_ALERT);
    EXPECT_EQ(alert->CountButtons(), 1);
    EXPECT_EQ(alert->ButtonAt(1), nullptr);
    EXPECT_EQ(alert->Type(), B_STOP_ALERT);
    const BRect button = alert->ButtonAt(0)->Frame();
    EXPECT_EQ(button.right, alert->Bounds().right - 10);
    EXPECT_EQ(button.bottom, alert->Bounds().bottom - 10);
    // Go never ran, so the test has to dispose of the alert. Quit is called with the window
    // locked.
    alert->Lock();
    alert->Quit();
}

TEST_F(AlertTest, WidestButtonSetsTheWidthOfAll) {
    auto* alert =
        new BAlert("Title", "Text", "No", "A much longer label", nullptr, B_WIDTH_FROM_WIDEST);
    // Under B_WIDTH_FROM_WIDEST the short "No" gets the width that the long label needs.
    EXPECT_EQ(alert->ButtonAt(0)->Frame().Width(), alert->ButtonAt(1)->Frame().Width());
    EXPECT_LT(alert->ButtonAt(0)->Frame().right, alert->ButtonAt(1)->Frame().left);
    alert->Lock();
    alert->Quit();
}

// The kit's picture of an alert that has not been shown.
std::unique_ptr<Picture> PictureOf(BAlert* alert) {
    // The process id keeps test processes running side by side from writing over each other's
    // picture.
    const std::string path =
        testing::TempDir() + "korvalint-alert-" + std::to_string(getpid()) + ".png";
    EXPECT_EQ(BDesktop::Default().WriteScreenshot(BMessenger(alert), path.c_str()), B_OK);
    auto picture = std::make_unique<Picture>(path);
    // The file goes as soon as the picture is built, so Picture must have read its pixels by then.
    std::filesystem::remove(path);
    return picture;
}

// The rows of `area` that hold dark (text) pixels, as runs: first and last row of each.
std::vector<std::pair<int, int>> TextRows(const Picture& picture, BRect area) {
    // Dark rows 12, 13, 14, 24 and 25, for example, give the runs {12, 14} and {24, 25}. An area
    // without dark pixels gives an empty list.
    std::vector<std::pair<int, int>> runs;
    for (int y = static_cast<int>(area.top); y <= area.bottom; y++) {
        bool dark = false;
        // Both edges belong to the area, and the scan of a row stops at its first dark pixel.
        for (int x = static_cast<int>(area.left); x <= area.right && !dark; x++)
            dark = picture.At(x, y).red < 100;
        if (!dark)
            continue;
        // A row directly below the last run extends it; a gap of even one row starts a new run.
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

TEST_F(AlertTest, ALongTextWrapsWithinTheAlertWhichGrowsToHoldItsLines) {
    const char* text = "The value typed for the slider's maximum is not a number the builder can "
                       "use, so the property keeps the value it had before the edit.";
    auto* alert =
        new BAlert("Refused", text, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
    const BRect bounds = alert->Bounds();
    EXPECT_EQ(bounds.Width(), 310);
    EXPECT_GT(bounds.Height(), 75);
    EXPECT_STREQ(alert->Text(), text);
    // Centred a third of the way down the screen, whatever its height.
    EXPECT_EQ(alert->Frame().LeftTop(), BPoint(356, std::floor((767 - bounds.Height()) / 3)));
    const BRect button = alert->ButtonAt(0)->Frame();
    EXPECT_EQ(button.bottom, bounds.bottom - 10);
    std::unique_ptr<Picture> picture = PictureOf(alert);
    // Lines of 12 rows from y 10, right of the icon, none reaching the right margin or the
    // buttons.
    const std::vector<std::pair<int, int>> rows =
        TextRows(*picture, BRect(51, 0, bounds.right, button.top - 1));
    EXPECT_GE(rows.size(), 3u);
    for (size_t line = 0; line < rows.size(); line++) {
        EXPECT_GE(rows[line].first, 10 + 12 * static_cast<int>(line));
        EXPECT_LE(rows[line].second, 21 + 12 * static_cast<int>(line));
    }
    EXPECT_FALSE(
        TextRows(*picture, BRect(bounds.right - 9, 0, bounds.right, button.top - 1)).size());
    EXPECT_LT(rows.back().second, button.top);
    alert->Lock();
    alert->Quit();
}

TEST_F(AlertTest, AShortTextKeepsTheSmallestSizeOnOneLine) {
    auto* alert = new BAlert("Debug Only", "Canceled!", "OK");
    EXPECT_EQ(alert->Bounds(), BRect(0, 0, 310, 75));
    std::unique_ptr<Picture> picture = PictureOf(alert);
    // The area starts right of the icon and ends above the button, so the only dark pixels in it
    // are the text's.
    const std::vector<std::pair<int, int>> rows = TextRows(*picture, BRect(51, 0, 300, 40));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GE(rows[0].first, 10);
    EXPECT_LE(rows[0].second, 21);
    alert->Lock();
    alert->Quit();
}

// The text lives in a text view a program may restyle, which a person can neither edit nor
// select.
TEST_F(AlertTest, ItsTextViewHoldsTheTextAndTakesAColour) {
    auto* alert = new BAlert("Styled", "Canceled!", "OK");
    BTextView* view = alert->TextView();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->Text(), "Canceled!");
    EXPECT_FALSE(view->IsEditable());
    EXPECT_FALSE(view->IsSelectable());
    // Matches the 204, 0, 0 set below but neither black text nor a grey panel, whose green is not
    // under 60. With no such pixel the bounds are an invalid rectangle.
    const auto reddish = [](const Picture& picture) {
        return picture.BoundsWhere(BRect(51, 0, 300, 40), [&](int x, int y) {
            const rgb_color colour = picture.At(x, y);
            return colour.red > 150 && colour.green < 60 && colour.blue < 60;
        });
    };
    // Nothing is red beforehand, so red found later must come from the restyling.
    EXPECT_FALSE(reddish(*PictureOf(alert)).IsValid());
    const rgb_color red = {204, 0, 0, 255};
    // The view belongs to the alert's window, so that window is locked while the view changes, and
    // unlocked before the next picture is taken.
    alert->Lock();
    // A null font leaves the font alone; only the colour changes.
    view->SetFontAndColor(nullptr, B_FONT_ALL, &red);
    alert->Unlock();
    const BRect ink = reddish(*PictureOf(alert));
    EXPECT_TRUE(ink.IsValid());
    EXPECT_GE(ink.left, 60);
    alert->Lock();
    alert->Quit();
}

struct IconCase {
    const char* name;
    alert_type type;
    BPoint body;  // a point of the icon's body, and its colour there
    rgb_color bodyColour;
    BPoint mark;  // a point of the mark on it ("i" or "!"), and its colour there
    rgb_color markColour;
};

// GoogleTest finds this by overload and prints the case's name instead of its raw bytes.
void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

class AlertIconTest : public DesktopTest, public testing::WithParamInterface<IconCase> {};

TEST_P(AlertIconTest, EachTypeDrawsItsIconOverTheStripeAndTheTextRightOfIt) {
    const IconCase& c = GetParam();
    auto* alert = new BAlert("Icon", "Text", "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, c.type);
    std::unique_ptr<Picture> picture = PictureOf(alert);
    EXPECT_EQ(picture->At(c.body.x, c.body.y), c.bodyColour);
    EXPECT_EQ(picture->At(c.mark.x, c.mark.y), c.markColour);
    // Sampled at 5, 60, below the icon points. An empty alert has no stripe, so the panel's own
    // colour shows there.
    const rgb_color stripe = {184, 184, 184, 255};
    EXPECT_EQ(
        picture->At(5, 60), c.type == B_EMPTY_ALERT ? ui_color(B_PANEL_BACKGROUND_COLOR) : stripe);
    // The text from x 60, past the icon, or from the margin without one.
    const BRect text = picture->BoundsWhere(BRect(c.type == B_EMPTY_ALERT ? 0 : 50, 0, 300, 25),
        [&](int x, int y) { return picture->At(x, y).red < 100; });
    // The range of 60 to 62, or 10 to 12 without an icon, leaves room for a glyph whose ink starts
    // slightly inside its cell.
    EXPECT_GE(text.left, c.type == B_EMPTY_ALERT ? 10 : 60);
    EXPECT_LE(text.left, c.type == B_EMPTY_ALERT ? 12 : 62);
    alert->Lock();
    alert->Quit();
}

// The empty alert expects the same grey at both points, since no icon covers the panel there.
INSTANTIATE_TEST_SUITE_P(Types, AlertIconTest,
    testing::Values(IconCase{"Info", B_INFO_ALERT, BPoint(24, 22), {0, 96, 192, 255},
                        BPoint(33, 25), {255, 255, 255, 255}},
        IconCase{"Warning", B_WARNING_ALERT, BPoint(24, 33), {255, 203, 0, 255}, BPoint(33, 20),
            {0, 0, 0, 255}},
        IconCase{"Stop", B_STOP_ALERT, BPoint(24, 22), {204, 0, 0, 255}, BPoint(33, 20),
            {255, 255, 255, 255}},
        IconCase{"Idea", B_IDEA_ALERT, BPoint(33, 15), {255, 224, 64, 255}, BPoint(33, 35),
            {128, 128, 128, 255}},
        IconCase{"Empty", B_EMPTY_ALERT, BPoint(24, 22), {216, 216, 216, 255}, BPoint(33, 20),
            {216, 216, 216, 255}}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST_F(AlertTest, TheLastButtonIsTheDefaultOffsetSpacingSetsTheFirstApartAndLabelsSetWidths) {
    auto* alert = new BAlert(
        "Title", "Text", "No", "Maybe", "Yes", B_WIDTH_FROM_LABEL, B_OFFSET_SPACING, B_INFO_ALERT);
    EXPECT_FALSE(alert->ButtonAt(0)->IsDefault());
    EXPECT_TRUE(alert->ButtonAt(2)->IsDefault());
    EXPECT_EQ(alert->DefaultButton(), alert->ButtonAt(2));
    // Equal gaps of 10 would put this button further right; the offset spacing moves it away from
    // the other two, which stay 10 apart.
    EXPECT_EQ(alert->ButtonAt(0)->Frame().left, 60);
    EXPECT_EQ(alert->ButtonAt(2)->Frame().right, 300);
    EXPECT_EQ(alert->ButtonAt(1)->Frame().right, alert->ButtonAt(2)->Frame().left - 10);
    // The label's width is rounded up before the 20 is added: a label 12.3 wide would give a
    // button of 13 + 20 = 33.
    const float label = std::ceil(alert->ButtonAt(0)->StringWidth("No"));
    EXPECT_EQ(alert->ButtonAt(0)->Frame().Width(), label + 20);
    alert->Lock();
    alert->Quit();
}

struct InputCase {
    const char* name;
    const char* key;
    int32 choice;
};

class AlertInputTest : public DesktopTest, public testing::WithParamInterface<InputCase> {};

// A responder that leaves the choice to input lets the keys choose.
TEST_P(AlertInputTest, EnterPressesTheDefaultButtonAndAShortcutItsButton) {
    std::promise<void> shown;
    desktop.SetAlertResponder([&](BAlert*) {
        shown.set_value();
        return -1;
    });
    auto* alert = new BAlert("Keys", "Which?", "Cancel", "Other", "OK");
    alert->SetShortcut(0, B_ESCAPE);
    alert->SetShortcut(1, 'o');
    EXPECT_EQ(alert->Shortcut(0), B_ESCAPE);
    // 0 means that no shortcut was set. The last button still answers Enter, because it is the
    // default.
    EXPECT_EQ(alert->Shortcut(2), 0);
    // Go blocks until a button is chosen, so it runs on another thread while this one presses the
    // keys.
    std::future<int32> choice = std::async(std::launch::async, [alert] { return alert->Go(); });
    // Keys pressed before the alert is up could not reach it.
    shown.get_future().wait();
    // A key that belongs to no button must leave the alert open for the next one.
    ASSERT_EQ(desktop.PressKey("x"), B_OK);  // no button's
    ASSERT_EQ(desktop.PressKey(GetParam().key), B_OK);
    EXPECT_EQ(choice.get(), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(Keys, AlertInputTest,
    testing::Values(
        InputCase{"Enter", "\n", 2}, InputCase{"Escape", "\x1b", 0}, InputCase{"Letter", "o", 1}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(AlertTest, GoWithAnInvokerReturnsAtOnceAndSendsTheChoiceFromTheAlertsThread) {
    std::promise<thread_id> answeredIn;
    desktop.SetAlertResponder([&](BAlert*) {
        answeredIn.set_value(find_thread(nullptr));
        return 1;
    });
    ShownWindow<ProbeWindow> window(new ProbeWindow(BRect(0, 0, 100, 100)));
    auto* alert = new BAlert("Later", "Which?", "One", "Two");
    // Taken before Go, because afterwards the alert's own thread may delete it at any time.
    const BMessenger alertMessenger(alert);
    const thread_id caller = find_thread(nullptr);
    EXPECT_EQ(alert->Go(new BInvoker(new BMessage(kAnswered), window.Get())), B_OK);
    EXPECT_NE(answeredIn.get_future().get(), caller);
    // The alert has to finish first, as it is what sends the message; only then is waiting for the
    // window to handle it meaningful.
    desktop.WaitUntilHandled(alertMessenger);
    window.Wait();
    {
        // `messages` is filled by the window's thread, so it is read under the window's lock.
        const WindowLock locked(window);
        ASSERT_EQ(window->messages.size(), 1u);
        EXPECT_EQ(window->messages[0].what, kAnswered);
        int32 which = -1;
        EXPECT_EQ(window->messages[0].FindInt32("which", &which), B_OK);
        EXPECT_EQ(which, 1);
    }
    EXPECT_EQ(desktop.CountWindows(), 1);
}

}  // namespace
