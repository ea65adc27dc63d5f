// What each slider property accepts, judged by the slider itself with its other properties as
// they stand: one case a row, valid and refused values side by side, edge values included.
#include <SliderComponent.h>
#include <SliderProperties.h>

#include <Property.h>
#include <PropertyList.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Puts values to CheckProperty and reads the answer: an empty string means accepted, anything else
// is the reason for refusing. The slider of each test starts with limits 0 and 100 and the frame
// 10, 10, 160, 40, and these values set several borders in the table of cases. The other tests
// change a neighbouring value, confirm that a check stores nothing, and hold the property table,
// the property list and the rules against each other.
struct RuleCase {
    const char* property;
    const char* value;
    bool accepted;
};

class SliderRulesTest : public testing::Test {
protected:
    TSliderComponent fSlider{"Volume", "BSlider", BRect(10, 10, 160, 40), nullptr};
};

// Ranges are tried on both sides of a border. Minimum may equal the Maximum of 100 but not be 101;
// Left may reach the Right edge at 160 but not 160.5; and 9.999999 is just too small for Right
// because Left is 10.
TEST_F(SliderRulesTest, EachPropertyAcceptsWhatItsRuleSays) {
    // Name has to serve as a variable, hence no space, keyword or leading digit, while Label ends
    // up in an escaped string, so quotes, newlines and marker words are accepted. ResizingMode and
    // Flags take known names joined by a bar, with or without spaces, but not an empty text.
    const RuleCase cases[] = {
        {"Name", "Volume2", true},
        {"Name", "my volume", false},
        {"Name", "int", false},
        {"Name", "2Volume", false},
        {"Name", "Frame", false},
        {"Name", "BView", false},
        {"Name", "__volume", false},
        {"Name", "_Volume", false},
        {"Name", "_volume", true},
        {"Name", "", false},
        {"Name", "NULL", false},
        {"Name", "EOF", false},
        {"Name", "errno", false},
        {"Label", "", true},
        {"Label", "Loud \"and\" \\clear\\\n::AttachedToWindow { BView", true},
        {"ClassName", "anything at all", true},
        {"Minimum", "-2147483648", true},
        {"Minimum", "-2147483649", false},
        {"Minimum", "+5", true},
        {"Minimum", "100", true},
        {"Minimum", "101", false},
        {"Minimum", "007", false},
        {"Minimum", "low", false},
        {"Minimum", "", false},
        {"Minimum", "1.5", false},
        {"Maximum", "2147483647", true},
        {"Maximum", "2147483648", false},
        {"Maximum", "0", true},
        {"Maximum", "-1", false},
        {"ThumbType", "B_BLOCK_THUMB", true},
        {"ThumbType", "B_TRIANGLE_THUMB", true},
        {"ThumbType", "B_ROUND_THUMB", false},
        {"ThumbType", "", false},
        {"Message", "", true},
        {"Message", "MSG_VOLUME", true},
        {"Message", "STOP", true},
        {"Message", "GO", false},
        {"Message", "MSG VOL", false},
        {"Message", "msg_volume", false},
        {"Message", "B_QUIT_REQUESTED", false},
        {"Message", "NULL", false},
        {"Message", "MSG_VOL\nsystem(\"x\");", false},
        {"Message", "_MSG_VOL", false},
        {"Message", "INT_MAX", false},
        {"Message", "SEEK_SET", false},
        {"ResizingMode", "B_FOLLOW_LEFT | B_FOLLOW_TOP", true},
        {"ResizingMode", "B_FOLLOW_H_CENTER|B_FOLLOW_V_CENTER", true},
        {"ResizingMode", "B_FOLLOW_LEFT_RIGHT", true},
        {"ResizingMode", "B_FOLLOW_ALL", true},
        {"ResizingMode", "B_FOLLOW_ALL_SIDES", true},
        {"ResizingMode", "B_FOLLOW_NONE", true},
        {"ResizingMode", "B_FOLLOW_EVERYTHING", false},
        {"ResizingMode", "B_FOLLOW_LEFT |", false},
        {"ResizingMode", "", false},
        {"Flags", "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS", true},
        {"Flags", "B_NAVIGABLE", true},
        {"Flags", "B_PULSE_NEEDED", true},
        {"Flags", "B_PULSE", false},
        {"Flags", "", false},
        {"Left", "-1000000", true},
        {"Left", "10.5", true},
        {"Left", "160", true},
        {"Left", "160.5", false},
        {"Left", "-1000001", false},
        {"Left", "1e39", false},
        {"Left", "inf", false},
        {"Left", "nan", false},
        {"Left", "0x10", false},
        {"Left", "010", false},
        {"Left", " 10", false},
        {"Left", "", false},
        {"Right", "1000000", true},
        {"Right", "1e3", true},
        {"Right", "9.999999", false},
        {"Top", "40", true},
        {"Top", "41", false},
        {"Bottom", "10", true},
        {"Bottom", "9", false},
        {"Unknown", "any text", true},
    };
    for (const RuleCase& c : cases) {
        // A check does not store the value, so each row meets the same slider and the order of the
        // rows does not matter.
        const std::string why = fSlider.CheckProperty(c.property, c.value);
        EXPECT_EQ(why.empty(), c.accepted) << c.property << " = \"" << c.value << "\": " << why;
    }
}

TEST_F(SliderRulesTest, ARuleReadsTheOtherValuesAsTheListHoldsThem) {
    // 200 would be refused against the default Maximum of 100, so its acceptance shows that the
    // current value is read from the list.
    fSlider.fPropertyList->SetPropertyValue("Maximum", "500");
    EXPECT_EQ(fSlider.CheckProperty("Minimum", "200"), "");
    fSlider.fPropertyList->SetPropertyValue("Maximum", "not a number");
    // The Maximum is refused on its own; the Minimum is not blamed for it.
    EXPECT_EQ(fSlider.CheckProperty("Minimum", "200"), "");
    // The reason quotes both texts as they are: 5 as given, 10.000000 as the list holds it.
    EXPECT_EQ(fSlider.CheckProperty("Right", "5"), "Right 5 is less than Left 10.000000");
}

TEST_F(SliderRulesTest, CheckingChangesNothing) {
    // Refused values are used, so a check that stored its argument would leave it behind in the
    // list and fail below.
    EXPECT_NE(fSlider.CheckProperty("Minimum", "low"), "");
    EXPECT_NE(fSlider.CheckProperty("Name", "int"), "");
    EXPECT_EQ(fSlider.fPropertyList->GetPropertyValue("Minimum"), "0");
    EXPECT_EQ(fSlider.TComponent::fName, "Volume");
}

// One table: the slider has exactly the properties its table lists, each with a rule text.
TEST_F(SliderRulesTest, TheTableListsEveryPropertyOfTheSlider) {
    std::set<std::string> listed;
    for (const TPropertyEntry& entry : TSliderProperties::Table().Entries()) {
        listed.insert(entry.fName);
        EXPECT_NE(entry.RuleText(), "") << entry.fName;
        // An entry with a null default has no fixed starting text, so there is nothing to compare.
        if (entry.fDefault != nullptr) {
            EXPECT_EQ(fSlider.fPropertyList->GetPropertyValue(entry.fName), entry.fDefault);
        }
    }
    std::set<std::string> held;
    for (const auto& property : fSlider.fPropertyList->fProperties)
        held.insert(property.first);
    // Comparing whole sets works in both directions: it catches a property the table does not list
    // and an entry the slider does not hold.
    EXPECT_EQ(held, listed);
}

// The defaults follow the rules, so a new slider is always accepted.
TEST_F(SliderRulesTest, EveryDefaultIsAccepted) {
    for (const auto& property : fSlider.fPropertyList->fProperties) {
        // Each default is judged beside the other defaults, so limits and edges must also agree
        // with each other.
        EXPECT_EQ(
            fSlider.CheckProperty(property.first.c_str(), property.second->fValue.c_str()), "")
            << property.first;
    }
}

}  // namespace
