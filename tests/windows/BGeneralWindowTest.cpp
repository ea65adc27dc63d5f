/*
 * Checks that a window reopens where it was last closed. Its frame is kept in a preference file as
 * four floats, one for each edge, under keys that start with the window's title. A window looks
 * the keys up when it is built and writes them when it goes away, so the tests fill the file, take
 * a window through its life, and then read the file again through a new BOption. Alerts raised on
 * the way are recorded instead of waiting for a user.
 */
#include "AlertRecorder.h"
#include "ConfigHome.h"
#include "PrintRect.h"
#include "RunningApplication.h"

#include <BGeneralWindow.h>
#include <BGeneralWindowOption.h>
#include <BOption.h>
#include <Desktop.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

const char* const kFile = "Korvalint.prefs";
// The frame passed to the windows, 200 wide and 150 high; a window opens here when the file holds
// no usable frame.
const BRect kCallersFrame(30, 40, 230, 190);

class BGeneralWindowTest : public ConfigHomeTest {
protected:
    void TearDown() override {
        // Ends windows that a test stopped by a failed ASSERT may have left running, before the
        // base class tears down.
        BLooper::QuitAllLoopers(nullptr);
        ConfigHomeTest::TearDown();
    }

    // Adds to what the file already holds and leaves other keys alone. A failed ASSERT returns
    // only from this function; the calling test carries on with the failure recorded.
    void Store(const std::map<std::string, float>& keys) {
        BOption store(kFile);
        for (const auto& [key, value] : keys)
            store.SetFloat(key.c_str(), value);
        ASSERT_EQ(store.ApplyUpdates(), B_OK);
    }

    // Builds the window hidden, takes its frame, moves it to `closeAt` and destroys it.
    BRect OpenAndClose(const char* title, BRect closeAt = BRect()) {
        auto* window = new BGeneralWindow(title, kCallersFrame, kFile);
        // The window must be locked to be read, moved and quit from this thread. Quit also deletes
        // it, so the frame is taken before.
        window->Lock();
        const BRect opened = window->Frame();
        // A default BRect has its right edge left of its left edge and is therefore invalid, which
        // stands for closing the window where it opened.
        if (closeAt.IsValid()) {
            window->MoveTo(closeAt.LeftTop());
            // Width is right minus left: for 120 to 420 it is 300, which puts the right edge back
            // at 420 after the move.
            window->ResizeTo(closeAt.Width(), closeAt.Height());
        }
        window->Quit();
        return opened;
    }

    // As a member it is destroyed after TearDown has run, so alerts from windows that are quit
    // there are still caught.
    AlertRecorder fAlerts;
};

float Stored(const char* key) {
    // No test expects -1, so the 0 expected for a missing key has to come from GetFloat.
    float value = -1;
    BOption(kFile).GetFloat(key, &value);
    return value;
}

struct FrameCase {
    const char* name;
    std::map<std::string, float> stored;
    BRect expected;
};

TEST_F(BGeneralWindowTest, OpensAtTheStoredFrameOnlyWhenAllFourEdgesArePositiveAndInOrder) {
    // Left and top are kept as stored, while width and height lose their fractions: 400.2 - 100.5
    // = 299.7 becomes 299, so the right edge is 399.5. A width of 0.6 becomes 0, and the expected
    // width is then 200, as in the caller's frame, with the stored height kept. 3e9 is beyond the
    // range of a 32-bit int, so that width would not survive a conversion to one.
    const FrameCase cases[] = {
        {"nothing stored", {}, kCallersFrame},
        {"all four",
            {{"Tool_Left", 100}, {"Tool_Top", 80}, {"Tool_Right", 400}, {"Tool_Bottom", 300}},
            BRect(100, 80, 400, 300)},
        {"width truncating to 0",
            {{"Tool_Left", 100}, {"Tool_Top", 80}, {"Tool_Right", 100.6f}, {"Tool_Bottom", 300}},
            BRect(100, 80, 300, 300)},
        {"fractions truncate",
            {{"Tool_Left", 100.5f}, {"Tool_Top", 80}, {"Tool_Right", 400.2f},
                {"Tool_Bottom", 300.9f}},
            BRect(100.5f, 80, 399.5f, 300)},
        {"width past 32 bits",
            {{"Tool_Left", 10}, {"Tool_Top", 10}, {"Tool_Right", 3e9f}, {"Tool_Bottom", 100}},
            BRect(10, 10, 3e9f, 100)},
        {"left at 0",
            {{"Tool_Left", 0}, {"Tool_Top", 80}, {"Tool_Right", 400}, {"Tool_Bottom", 300}},
            kCallersFrame},
        {"top at 0",
            {{"Tool_Left", 100}, {"Tool_Top", 0}, {"Tool_Right", 400}, {"Tool_Bottom", 300}},
            kCallersFrame},
        {"one edge missing", {{"Tool_Left", 100}, {"Tool_Top", 80}, {"Tool_Right", 400}},
            kCallersFrame},
        {"right left of left",
            {{"Tool_Left", 400}, {"Tool_Top", 80}, {"Tool_Right", 100}, {"Tool_Bottom", 300}},
            kCallersFrame},
        {"bottom above top",
            {{"Tool_Left", 100}, {"Tool_Top", 300}, {"Tool_Right", 400}, {"Tool_Bottom", 80}},
            kCallersFrame},
        {"plain keys are not this window's",
            {{"Left", 100}, {"Top", 80}, {"Right", 400}, {"Bottom", 300}}, kCallersFrame},
    };
    for (const auto& test : cases) {
        // Store only adds keys, so without this the edges of an earlier case would fill the gap in
        // "one edge missing".
        std::filesystem::remove(PathOf(kFile));
        Store(test.stored);
        EXPECT_EQ(OpenAndClose("Tool"), test.expected) << test.name;
    }
    // A frame that cannot be used is passed over silently, without an alert.
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

TEST_F(BGeneralWindowTest, FirstUseStoresTheFrameUnderTheTitleAndReopensThere) {
    EXPECT_EQ(OpenAndClose("Tool", BRect(120, 90, 420, 310)), kCallersFrame);
    EXPECT_EQ(Stored("Tool_Left"), 120.0f);
    EXPECT_EQ(Stored("Tool_Top"), 90.0f);
    EXPECT_EQ(Stored("Tool_Right"), 420.0f);
    EXPECT_EQ(Stored("Tool_Bottom"), 310.0f);

    // The first window is gone, so this frame can only have come from the file.
    EXPECT_EQ(OpenAndClose("Tool"), BRect(120, 90, 420, 310));
}

TEST_F(BGeneralWindowTest, EmptyTitleGetsItsFrameBackFromThePlainKeys) {
    // "_Left" is a decoy: it is the key that joining an empty title and an underscore would give.
    // It must be neither read as the left edge nor overwritten on closing.
    Store({{"Left", 100}, {"Top", 80}, {"Right", 400}, {"Bottom", 300}, {"_Left", 9}});
    EXPECT_EQ(OpenAndClose("", BRect(200, 150, 500, 450)), BRect(100, 80, 400, 300));

    EXPECT_EQ(Stored("Left"), 200.0f);
    EXPECT_EQ(Stored("Bottom"), 450.0f);
    EXPECT_EQ(Stored("_Left"), 9.0f);
    EXPECT_EQ(OpenAndClose(""), BRect(200, 150, 500, 450));
}

TEST_F(BGeneralWindowTest, NamelessStoreReadsAndWritesPlainKeys) {
    Store({{"Left", 1}, {"Top", 2}, {"Right", 3}, {"Bottom", 4}, {"_Left", 9}});
    // A null name has to behave like the empty one below and is kept as an empty string.
    BGeneralWindowOption nameless(kFile, nullptr);
    EXPECT_EQ(nameless.fLeft, 1.0f);
    EXPECT_EQ(nameless.fBottom, 4.0f);
    EXPECT_EQ(nameless.fName, "");

    BGeneralWindowOption empty(kFile, "");
    EXPECT_EQ(empty.fLeft, 1.0f);
    EXPECT_EQ(empty.fTop, 2.0f);
}

TEST_F(BGeneralWindowTest, OtherOwnersKeysSurviveTheFrameStore) {
    {
        BOption host(kFile);
        host.SetString("Host_LastProject", "/home/me/app");
        host.SetFloat("Other_Left", 5);
        ASSERT_EQ(host.ApplyUpdates(), B_OK);
    }
    OpenAndClose("Tool", BRect(120, 90, 420, 310));

    BOption reread(kFile);
    // GetString hands out memory that the caller frees. The pointer starts as null so that a
    // missing key is caught before the comparison.
    char* project = nullptr;
    reread.GetString("Host_LastProject", &project);
    ASSERT_NE(project, nullptr);
    EXPECT_STREQ(project, "/home/me/app");
    free(project);
    EXPECT_EQ(Stored("Other_Left"), 5.0f);
    EXPECT_EQ(Stored("Tool_Left"), 120.0f);
}

TEST_F(BGeneralWindowTest, AKeyOfAnotherTypeStopsTheStoreWithAnAlert) {
    {
        BOption host(kFile);
        // The string occupies the key that the closing window needs for its bottom edge, so
        // setting the float fails there.
        host.SetString("Tool_Bottom", "not a float");
        ASSERT_EQ(host.ApplyUpdates(), B_OK);
    }
    OpenAndClose("Tool", BRect(120, 90, 420, 310));

    EXPECT_EQ(
        fAlerts.Alerts(), std::vector<std::string>{"Debug Only|Exception in BGeneralWindowOption "
                                                   "Applyupdates... not finished! ask Taviel."});
    // Nothing was written: the top set before the failure stayed in memory.
    EXPECT_EQ(Stored("Tool_Top"), 0.0f);
    // A missing key reads as 0; had the left edge been written before the failure, this would be
    // 120.
    EXPECT_EQ(Stored("Tool_Left"), 0.0f);
}

TEST_F(BGeneralWindowTest, TwoWindowsOfOneTitleShareTheirFrameAndTheLastClosedWins) {
    auto* first = new BGeneralWindow("Tool", kCallersFrame, kFile);
    // Both windows are built before either has stored anything, so both start at the caller's
    // frame.
    auto* second = new BGeneralWindow("Tool", kCallersFrame, kFile);
    second->Lock();
    second->MoveTo(300, 200);
    second->Quit();
    first->Lock();
    first->MoveTo(150, 100);
    first->Quit();

    // The first window closed last, at 150, 100 with its size unchanged, which gives 150, 100,
    // 350, 250; the second would have left 300, 200.
    EXPECT_EQ(OpenAndClose("Tool"), kCallersFrame.OffsetToCopy(150, 100));
}

TEST_F(BGeneralWindowTest, CloseBoxAsksTheApplicationToQuitAndStoresTheFrame) {
    RunningApplication application;
    ASSERT_EQ(application.Sync(), B_OK);
    auto* window = new BGeneralWindow("Tool", kCallersFrame, kFile);
    window->Show();
    // Taken while the window exists. Closing deletes the window, so from then on the messenger is
    // used and not the pointer.
    const BMessenger messenger(window);
    BDesktop& desktop = BDesktop::Default();

    ASSERT_EQ(desktop.CloseWindow(messenger), B_OK);
    // The error is the expected result here: the window's port has gone along with the window.
    EXPECT_EQ(desktop.WaitUntilHandled(messenger), B_BAD_PORT_ID);
    ASSERT_EQ(application.Sync(), B_OK);
    EXPECT_EQ(application.fQuitRequests, 1);

    // The window's thread has ended once every looper but the application has.
    BLooper::QuitAllLoopers(&application);
    // The window was never moved, so the stored edges are those it was built with.
    EXPECT_EQ(Stored("Tool_Left"), kCallersFrame.left);
    EXPECT_EQ(Stored("Tool_Bottom"), kCallersFrame.bottom);
}

}  // namespace
