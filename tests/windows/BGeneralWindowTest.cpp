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
const BRect kCallersFrame(30, 40, 230, 190);

class BGeneralWindowTest : public ConfigHomeTest {
protected:
    void TearDown() override {
        BLooper::QuitAllLoopers(NULL);
        ConfigHomeTest::TearDown();
    }

    void Store(const std::map<std::string, float>& keys) {
        BOption store(kFile);
        for (const auto& [key, value] : keys)
            store.SetFloat(key.c_str(), value);
        ASSERT_EQ(B_OK, store.ApplyUpdates());
    }

    // Builds the window hidden, takes its frame, moves it to `closeAt` and destroys it.
    BRect OpenAndClose(const char* title, BRect closeAt = BRect()) {
        auto* window = new BGeneralWindow(title, kCallersFrame, kFile);
        window->Lock();
        const BRect opened = window->Frame();
        if (closeAt.IsValid()) {
            window->MoveTo(closeAt.LeftTop());
            window->ResizeTo(closeAt.Width(), closeAt.Height());
        }
        window->Quit();
        return opened;
    }

    AlertRecorder fAlerts;
};

float Stored(const char* key) {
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
        std::filesystem::remove(PathOf(kFile));
        Store(test.stored);
        EXPECT_EQ(test.expected, OpenAndClose("Tool")) << test.name;
    }
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

TEST_F(BGeneralWindowTest, FirstUseStoresTheFrameUnderTheTitleAndReopensThere) {
    EXPECT_EQ(kCallersFrame, OpenAndClose("Tool", BRect(120, 90, 420, 310)));
    EXPECT_EQ(120.0f, Stored("Tool_Left"));
    EXPECT_EQ(90.0f, Stored("Tool_Top"));
    EXPECT_EQ(420.0f, Stored("Tool_Right"));
    EXPECT_EQ(310.0f, Stored("Tool_Bottom"));

    EXPECT_EQ(BRect(120, 90, 420, 310), OpenAndClose("Tool"));
}

TEST_F(BGeneralWindowTest, EmptyTitleGetsItsFrameBackFromThePlainKeys) {
    Store({{"Left", 100}, {"Top", 80}, {"Right", 400}, {"Bottom", 300}, {"_Left", 9}});
    EXPECT_EQ(BRect(100, 80, 400, 300), OpenAndClose("", BRect(200, 150, 500, 450)));

    EXPECT_EQ(200.0f, Stored("Left"));
    EXPECT_EQ(450.0f, Stored("Bottom"));
    EXPECT_EQ(9.0f, Stored("_Left"));
    EXPECT_EQ(BRect(200, 150, 500, 450), OpenAndClose(""));
}

TEST_F(BGeneralWindowTest, NamelessStoreReadsAndWritesPlainKeys) {
    Store({{"Left", 1}, {"Top", 2}, {"Right", 3}, {"Bottom", 4}, {"_Left", 9}});
    BGeneralWindowOption nameless(kFile, NULL);
    EXPECT_EQ(1.0f, nameless.fLeft);
    EXPECT_EQ(4.0f, nameless.fBottom);
    EXPECT_EQ("", nameless.fName);

    BGeneralWindowOption empty(kFile, "");
    EXPECT_EQ(1.0f, empty.fLeft);
    EXPECT_EQ(2.0f, empty.fTop);
}

TEST_F(BGeneralWindowTest, OtherOwnersKeysSurviveTheFrameStore) {
    {
        BOption host(kFile);
        host.SetString("Host_LastProject", "/home/me/app");
        host.SetFloat("Other_Left", 5);
        ASSERT_EQ(B_OK, host.ApplyUpdates());
    }
    OpenAndClose("Tool", BRect(120, 90, 420, 310));

    BOption reread(kFile);
    char* project = nullptr;
    reread.GetString("Host_LastProject", &project);
    ASSERT_NE(nullptr, project);
    EXPECT_STREQ("/home/me/app", project);
    free(project);
    EXPECT_EQ(5.0f, Stored("Other_Left"));
    EXPECT_EQ(120.0f, Stored("Tool_Left"));
}

TEST_F(BGeneralWindowTest, AKeyOfAnotherTypeStopsTheStoreWithAnAlert) {
    {
        BOption host(kFile);
        host.SetString("Tool_Bottom", "not a float");
        ASSERT_EQ(B_OK, host.ApplyUpdates());
    }
    OpenAndClose("Tool", BRect(120, 90, 420, 310));

    EXPECT_EQ(std::vector<std::string>{"Debug Only|Exception in BGeneralWindowOption "
                                       "Applyupdates... not finished! ask Taviel."},
        fAlerts.Alerts());
    // Nothing was written: the top set before the failure stayed in memory.
    EXPECT_EQ(0.0f, Stored("Tool_Top"));
    EXPECT_EQ(0.0f, Stored("Tool_Left"));
}

TEST_F(BGeneralWindowTest, TwoWindowsOfOneTitleShareTheirFrameAndTheLastClosedWins) {
    auto* first = new BGeneralWindow("Tool", kCallersFrame, kFile);
    auto* second = new BGeneralWindow("Tool", kCallersFrame, kFile);
    second->Lock();
    second->MoveTo(300, 200);
    second->Quit();
    first->Lock();
    first->MoveTo(150, 100);
    first->Quit();

    EXPECT_EQ(kCallersFrame.OffsetToCopy(150, 100), OpenAndClose("Tool"));
}

TEST_F(BGeneralWindowTest, CloseBoxAsksTheApplicationToQuitAndStoresTheFrame) {
    RunningApplication application;
    ASSERT_EQ(B_OK, application.Sync());
    auto* window = new BGeneralWindow("Tool", kCallersFrame, kFile);
    window->Show();
    const BMessenger messenger(window);
    BDesktop& desktop = BDesktop::Default();

    ASSERT_EQ(B_OK, desktop.CloseWindow(messenger));
    EXPECT_EQ(B_BAD_PORT_ID, desktop.WaitUntilHandled(messenger));
    ASSERT_EQ(B_OK, application.Sync());
    EXPECT_EQ(1, application.fQuitRequests);

    // The window's thread has ended once every looper but the application has.
    BLooper::QuitAllLoopers(&application);
    EXPECT_EQ(kCallersFrame.left, Stored("Tool_Left"));
    EXPECT_EQ(kCallersFrame.bottom, Stored("Tool_Bottom"));
}

}  // namespace
