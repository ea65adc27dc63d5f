// A property table declares each property once: its values are judged, its editor chosen, its
// code written and its default filled in from the row's type alone.
#include <InterfaceDefs.h>
#include <PropertyList.h>
#include <PropertyTable.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A control's rows and one row of each further type.
const TPropertyTable& Table() {
    // Built on the first call and then shared by the tests, so it must stay const. The rows listed
    // here are only the further ones: Name, Label, ClassName, Message, Flags, ResizingMode and the
    // edges, which the tests also look up, come from Control. Low and High name each other, so
    // each is judged against the value the property list holds for the other.
    static const TPropertyTable table = TPropertyTable::Control({
        TPropertyEntry::Int32("Count", "5", 0, 10),
        TPropertyEntry::Int32("Low", "0").NotAbove("High"),
        TPropertyEntry::Int32("High", "100").NotBelow("Low"),
        TPropertyEntry::Enumeration("Value", "B_CONTROL_OFF", TValueRules::ControlValues()),
        TPropertyEntry::Lines("Notes", "one\ntwo"),
        TPropertyEntry::Colour("Tint", "255, 203, 0"),
        TPropertyEntry::Bool("Enabled", "true"),
    });
    // The reference stays valid until the program ends, so row pointers from Find may be kept
    // between calls.
    return table;
}

// Gives each test a fresh list that holds a value for each row, since rules that compare two rows
// read the other value from it.
class PropertyTableTest : public testing::Test {
protected:
    void SetUp() override {
        // The rectangle is left, top, right, bottom: Left 10, Top 20, Right 110, Bottom 40. The
        // edge cases below depend on these numbers, so a change here shifts which of them are
        // accepted.
        Table().AddDefaults(&fList, "Accept", "BCheckBox", BRect(10, 20, 110, 40));
    }

    TPropertyList fList;
};

// Check answers with the reason for a refusal and with an empty text for an accepted value. No
// case is stored in the list, so each is judged against the same defaults and their order is free.
TEST_F(PropertyTableTest, EachTypeAcceptsWhatItsRuleSays) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    // Limits include their end: Low may be 100 because High is 100, but not 101, and Left may be
    // 110, the value of Right, but not 110.5. Bottom 19 fails as Top is 20, and High -1 fails as
    // Low is 0. Flags may be joined by |, while Value takes a single name. A name without a row,
    // such as Unknown, is accepted with any value.
    const Case cases[] = {
        {"Name", "Accept2", true},
        {"Name", "Frame", false},
        {"Name", "my box", false},
        {"Message", "", true},
        {"Message", "MSG_ACCEPT", true},
        {"Message", "msg_accept", false},
        {"Message", "GO", false},
        {"Message", "B_QUIT_REQUESTED", false},
        {"Count", "0", true},
        {"Count", "10", true},
        {"Count", "11", false},
        {"Count", "-1", false},
        {"Low", "100", true},
        {"Low", "101", false},
        {"High", "-1", false},
        {"Value", "B_CONTROL_ON", true},
        {"Value", "B_CONTROL_OFF | B_CONTROL_ON", false},
        {"Value", "on", false},
        {"Flags", "B_WILL_DRAW | B_NAVIGABLE", true},
        {"Flags", "B_PULSE_NEEDED | B_FULL_UPDATE_ON_RESIZE", true},
        {"Flags", "B_PULSE", false},
        {"ResizingMode", "B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP", true},
        {"Label", "Any \"text\"\nat all", true},
        {"Notes", "", true},
        {"Tint", "0, 128, 255", true},
        {"Tint", "0,128,255,64", true},
        {"Tint", "0, 128", false},
        {"Tint", "0, 128, 256", false},
        {"Tint", "0, 1, 2, 3, 4", false},
        {"Tint", "red", false},
        {"Enabled", "false", true},
        {"Enabled", "yes", false},
        {"Left", "110", true},
        {"Left", "110.5", false},
        {"Bottom", "19", false},
        {"Unknown", "anything", true},
    };
    for (const Case& c : cases) {
        // The list is passed along for the rows bound to another one; a fixed range such as that
        // of Count needs nothing from it.
        const std::string why = Table().Check(c.name, c.value, fList);
        EXPECT_EQ(why.empty(), c.accepted) << c.name << " = \"" << c.value << "\": " << why;
    }
}

// A refusal by another row quotes that row's value as the list holds it, hence "10.000000" for
// Left beside the plain 5 that was passed in. Refusals by a range or by a set of names quote the
// value and spell out what is allowed.
TEST_F(PropertyTableTest, RefusalsNameTheValueAndWhatBindsIt) {
    EXPECT_EQ(Table().Check("Low", "200", fList), "Low 200 is more than High 100");
    EXPECT_EQ(Table().Check("Count", "11", fList), "\"11\" is not from 0 to 10");
    EXPECT_EQ(Table().Check("Value", "on", fList), "\"on\" is not one of B_CONTROL_OFF, B_CONTROL_ON");
    EXPECT_EQ(Table().Check("Right", "5", fList), "Right 5 is less than Left 10.000000");
}

// Rows without a default take Instance's arguments; the others their own, in every case.
TEST_F(PropertyTableTest, DefaultsComeFromTheRowsAndFromInstancesArguments) {
    // Names are collected from both sides, so that a row left without a value and a value without
    // a row both show up as a difference.
    std::set<std::string> held;
    for (const auto& property : fList.fProperties)
        held.insert(property.first);
    std::set<std::string> declared;
    for (const TPropertyEntry& entry : Table().Entries()) {
        declared.insert(entry.fName);
        // A default must pass its own row's rule. The list is already complete here, so a row
        // bound to another one finds its partner whichever comes first.
        EXPECT_EQ(Table().Check(entry.fName.c_str(), fList.GetPropertyValue(entry.fName).c_str(),
                      fList),
            "")
            << entry.fName;
    }
    // Sets compare the names alone, whatever order the rows were declared in.
    EXPECT_EQ(held, declared);
    // The first argument, "Accept", fills both Name and Label, and the second fills ClassName. The
    // edges are written with six decimals.
    EXPECT_EQ(fList.GetPropertyValue("Name"), "Accept");
    EXPECT_EQ(fList.GetPropertyValue("Label"), "Accept");
    EXPECT_EQ(fList.GetPropertyValue("ClassName"), "BCheckBox");
    EXPECT_EQ(fList.GetPropertyValue("Message"), "");
    EXPECT_EQ(fList.GetPropertyValue("Flags"), "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS");
    EXPECT_EQ(fList.GetPropertyValue("Top"), "20.000000");
    EXPECT_EQ(fList.GetPropertyValue("Right"), "110.000000");
    EXPECT_EQ(fList.GetPropertyValue("Notes"), "one\ntwo");
    // The answer belongs to the table, not to a row: one made by Control holds no children, while
    // a View made with true does, even with no further rows.
    EXPECT_FALSE(Table().HoldsChildren());
    EXPECT_TRUE(TPropertyTable::View({}, true).HoldsChildren());
}

// Rule text, editor and code, by the row's type.
TEST(PropertyEntryTest, TheTypeGivesTheRuleTheEditorAndTheCode) {
    // A null rule means that the rule text is not compared, either because an earlier case of the
    // same row has done so or because only editor and code matter.
    struct Case {
        const char* name;
        const char* value;
        const char* rule;
        TPropertyEditor editor;
        const char* code;
    };
    // Message stands here twice because its code depends on the value: empty gives NULL, a
    // constant gives a new BMessage. Text becomes a quoted literal with its quotes and line ends
    // escaped, and a colour of three parts gets 255 as its alpha, so "1, 2, 3" ends as
    // rgb_color{1, 2, 3, 255}.
    const Case cases[] = {
        {"Name", "Accept", "a component name (see Names); renames the member",
            TPropertyEditor::kTextField, "\"Accept\""},
        {"Label", "Say \"yes\"", "any text", TPropertyEditor::kTextField, "\"Say \\\"yes\\\"\""},
        {"Message", "", "empty, or a constant of at least four capitals, digits and _ that is no "
                        "keyword and names no kit constant (B_..., NULL)",
            TPropertyEditor::kTextField, "NULL"},
        {"Message", "MSG_ACCEPT", nullptr, TPropertyEditor::kTextField,
            "new BMessage(MSG_ACCEPT)"},
        {"Count", "7", "a 32-bit integer from 0 to 10", TPropertyEditor::kNumberField, "7"},
        {"Low", "3", "a 32-bit integer, not more than High", TPropertyEditor::kNumberField, "3"},
        {"Value", "B_CONTROL_ON", "B_CONTROL_OFF or B_CONTROL_ON", TPropertyEditor::kNamePopUp,
            "B_CONTROL_ON"},
        {"Flags", "B_WILL_DRAW", "B_WILL_DRAW, B_NAVIGABLE, B_FRAME_EVENTS, B_FULL_UPDATE_ON_RESIZE, B_PULSE_NEEDED, "
         "B_NAVIGABLE_JUMP, B_SUBPIXEL_PRECISE, B_DRAW_ON_CHILDREN, B_INPUT_METHOD_AWARE joined "
         "by |",
            TPropertyEditor::kFlagBoxes, "B_WILL_DRAW"},
        {"ResizingMode", "B_FOLLOW_TOP", "B_FOLLOW_ names joined by |",
            TPropertyEditor::kFlagBoxes, "B_FOLLOW_TOP"},
        {"Notes", "a\nb", "any text", TPropertyEditor::kMultiLineField, "\"a\\nb\""},
        {"Tint", "1, 2, 3", "red, green, blue and an optional alpha, each from 0 to 255, joined "
                            "by commas",
            TPropertyEditor::kColourWell, "rgb_color{1, 2, 3, 255}"},
        {"Enabled", "false", "true or false", TPropertyEditor::kCheckBox, "false"},
        {"Top", "20.000000", nullptr, TPropertyEditor::kNumberField, "20.000000"},
    };
    for (const Case& c : cases) {
        // Find gives null for a name without a row; the assertion stops the test before the
        // pointer is used.
        const TPropertyEntry* entry = Table().Find(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        if (c.rule != nullptr) {
            EXPECT_EQ(entry->RuleText(), c.rule) << c.name;
        }
        EXPECT_EQ(entry->Editor(), c.editor) << c.name;
        EXPECT_EQ(entry->Code(c.value), c.code) << c.name;
    }
}

// Number follows the row's type rather than the look of the text: names give their constants,
// names joined by | are combined bit by bit, and true gives 1.
TEST(PropertyEntryTest, NumbersAreReadByType) {
    EXPECT_EQ(Table().Find("Value")->Number("B_CONTROL_ON"), 1);
    EXPECT_EQ(Table().Find("Count")->Number("7"), 7);
    EXPECT_EQ(Table().Find("Enabled")->Number("true"), 1);
    EXPECT_EQ(Table().Find("Flags")->Number("B_WILL_DRAW | B_NAVIGABLE"),
        static_cast<int32>(B_WILL_DRAW | B_NAVIGABLE));
    // Label holds text, so even "12" reads as 0.
    EXPECT_EQ(Table().Find("Label")->Number("12"), 0);
}

}  // namespace
