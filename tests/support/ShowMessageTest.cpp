/*
 * Exercises the alert helpers with nobody at the screen. A responder installed on the default
 * desktop presses a button for each alert and records what it showed; the tests then read the
 * record directly or through ShownText, which also empties it. The desktop is shared beyond one
 * test, so the previous responder is saved in SetUp and put back in TearDown.
 */
#include <Global.h>

#include <Alert.h>
#include <Button.h>
#include <Desktop.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the user saw of one alert.
struct SeenAlert {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    // The defaults of type and width differ from the values the tests expect, so a record that was
    // never filled in cannot pass.
    alert_type type = B_EMPTY_ALERT;
    button_width width = B_WIDTH_FIXED;
};

// Answers every alert with its first button and records what it showed.
class ShowMessageTest : public testing::Test {
protected:
    std::vector<SeenAlert> fSeen;
    BDesktop::alert_responder fPrevious;

    void SetUp() override {
        // The lambda captures this fixture, so it must not stay installed after the fixture is
        // gone; TearDown sees to that.
        fPrevious = BDesktop::Default().SetAlertResponder([this](BAlert* alert) {
            SeenAlert seen;
            seen.title = alert->Title();
            seen.text = alert->Text();
            for (int32 i = 0; i < alert->CountButtons(); i++)
                seen.buttons.push_back(alert->ButtonAt(i)->Label());
            seen.type = alert->Type();
            seen.width = alert->ButtonWidth();
            fSeen.push_back(seen);
            // The result is the index of the button pressed, here the first.
            return 0;
        });
    }

    void TearDown() override { BDesktop::Default().SetAlertResponder(fPrevious); }

    // The text of the one alert shown since the last call.
    std::string ShownText() {
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // With no alert seen, the text falls back to empty.
        EXPECT_EQ(fSeen.size(), 1u);
        std::string text = fSeen.empty() ? "" : fSeen.back().text;
        // Emptying the record makes the next call count only newer alerts.
        fSeen.clear();
        return text;
    }
};

TEST_F(ShowMessageTest, AlertIsDebugOnlyInfoWithOneOKButton) {
    ShowMessage("Cancel edits?");

    ASSERT_EQ(fSeen.size(), 1u);
    EXPECT_EQ(fSeen[0].title, "Debug Only");
    EXPECT_EQ(fSeen[0].text, "Cancel edits?");
    EXPECT_EQ(fSeen[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(fSeen[0].type, B_INFO_ALERT);
    EXPECT_EQ(fSeen[0].width, B_WIDTH_AS_USUAL);
}

TEST_F(ShowMessageTest, FormatsValueBehindText) {
    char name[] = "Plain";
    ShowMessage(name);
    EXPECT_EQ(ShownText(), "Plain");
    ShowMessage("Frame", BRect(0, 0, 10, 20));
    EXPECT_EQ(
        ShownText(), "Frame : left: 0.000000, top: 0.000000, right: 10.000000, bottom: 20.000000");
    ShowMessage("Where", BPoint(3.5, -2));
    EXPECT_EQ(ShownText(), "Where : x: 3.500000, y: -2.000000");
    ShowMessage("Count", static_cast<int32>(-12));
    EXPECT_EQ(ShownText(), "Count : -12");
    // -1 has all 32 bits set and shows as eight f digits; a value widened to 64 bits would show
    // sixteen.
    ShowMessageHexa("Flags", -1);
    EXPECT_EQ(ShownText(), "Flags : ffffffff");
    ShowMessageHexa("Flags", 255);
    EXPECT_EQ(ShownText(), "Flags : ff");
    // An empty value still gets the separator behind the text.
    ShowMessage("Name", "");
    EXPECT_EQ(ShownText(), "Name : ");
    ShowMessage("Name", "Volume");
    EXPECT_EQ(ShownText(), "Name : Volume");
}

TEST_F(ShowMessageTest, LongTextsAreShownWhole) {
    // The four numbers are exact in a float, so their six decimals are known in advance.
    ShowMessage("Frame", BRect(-4096.5, 1000, 123456, 9999.25));
    EXPECT_EQ(ShownText(),
        "Frame : left: -4096.500000, top: 1000.000000, right: 123456.000000, bottom: 9999.250000");

    // The whole text is 3000 + 3 + 5000 = 8003 characters, so a smaller fixed buffer anywhere on
    // the way would cut it and fail the comparison.
    std::string detail(5000, 'd');
    std::string text(3000, 't');
    ShowMessage(text.c_str(), detail.c_str());
    EXPECT_EQ(ShownText(), text + " : " + detail);
}

}  // namespace
