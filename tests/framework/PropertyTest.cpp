/*
 * Sends property lists and single properties to a handler in a running looper and checks the
 * messages that arrive, then checks without a looper how a list stores, replaces and looks up its
 * values. The handler records copies in the looper's thread, so a test first sends, then waits
 * until the looper has handled everything, and only then reads the copies. Values live in property
 * objects that the list finds by name. Their displayed text is kept apart from the value and
 * changes only on a refresh, whereas a message carries the current value.
 */
#include "MessageFields.h"

#include <Property.h>
#include <PropertyList.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps a copy of every message it receives, in its looper's thread.
class RecordingHandler : public BHandler {
public:
    RecordingHandler() : BHandler("recorder") {}
    // The looper deletes a message after dispatching it, so a copy is stored and not the pointer.
    void MessageReceived(BMessage* message) override { fReceived.push_back(*message); }
    std::vector<BMessage> fReceived;  // written in the looper's thread, read after WaitUntilHandled
};

// A running looper holding one recording handler.
class PropertyMessageTest : public testing::Test {
protected:
    // The handler joins before the loop starts, so it is in place before the first message can be
    // dispatched.
    void SetUp() override {
        fLooper = new BLooper("property receiver");
        fLooper->AddHandler(&fHandler);
        fLooper->Run();
    }
    // Handlers may be removed and Quit called only while the looper is locked. The handler is a
    // member of the fixture and outlives the looper, so it is detached first. Quit ends the looper
    // together with its lock, hence no Unlock and no use of fLooper afterwards.
    void TearDown() override {
        fLooper->Lock();
        fLooper->RemoveHandler(&fHandler);
        fLooper->Quit();
    }
    // Waits until the handler's looper has handled everything sent so far.
    const std::vector<BMessage>& Received() {
        // Sending returns before the message is handled; without the wait the vector could still
        // be empty or be growing in the other thread. The returned reference is to the live
        // vector, so a test that sends again must call this again before reading.
        EXPECT_EQ(BMessenger(&fHandler).WaitUntilHandled(), B_OK);
        return fHandler.fReceived;
    }

    RecordingHandler fHandler;
    BLooper* fLooper = nullptr;  // deletes itself when it quits
};

// A missing field fails the test but still gives a readable text, so that no std::string is built
// from a null pointer. The expectation is not fatal because a fatal one cannot stand in a function
// that returns a value.
std::string StringField(const BMessage& message, const char* name) {
    const char* value = nullptr;
    EXPECT_EQ(message.FindString(name, &value), B_OK) << name;
    return value ? value : "<missing>";
}

// The slider's defaults, added in the slider's own order.
const std::vector<std::pair<std::string, std::string>> kSliderDefaults = {{"Name", "Volume"},
    {"ClassName", "TVolume"}, {"Label", "TVolume"}, {"Minimum", "0"}, {"Maximum", "100"},
    {"ThumbType", "B_BLOCK_THUMB"}, {"Message", ""},
    {"ResizingMode", "B_FOLLOW_LEFT | B_FOLLOW_TOP"},
    {"Flags", "B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS"}, {"Top", "10.000000"},
    {"Left", "20.000000"}, {"Right", "120.000000"}, {"Bottom", "40.000000"}};

// The defaults go in with Name first and come out sorted, so the order of adding leaves no trace
// in the message.
TEST_F(PropertyMessageTest, PropertyListGoesOutInByteWiseNameOrderThenComposantHandler) {
    TPropertyList list;
    for (const auto& [name, value] : kSliderDefaults)
        list.AddProperty(name, value);
    // Belongs to no looper: only its address travels in the message.
    BHandler component("component");

    list.SendPropertyMessage(&fHandler, &component);

    const auto& received = Received();
    ASSERT_EQ(received.size(), 1u);
    const BMessage& message = received[0];
    EXPECT_EQ(message.what, uint32(MSG_PROPERTY_LIST));
    // Bytes decide the order: Maximum, Message, Minimum differ in their second letter, and
    // ThumbType precedes Top because h comes before o. ComposantHandler would sort right after
    // ClassName, yet stands last, as it is added once the properties are in.
    const std::vector<std::string> expected = {"Bottom", "ClassName", "Flags", "Label", "Left",
        "Maximum", "Message", "Minimum", "Name", "ResizingMode", "Right", "ThumbType", "Top",
        "ComposantHandler"};
    EXPECT_EQ(FieldNames(message), expected);
    for (const auto& [name, value] : kSliderDefaults)
        EXPECT_EQ(StringField(message, name.c_str()), value);
    void* pointer = nullptr;
    ASSERT_EQ(message.FindPointer("ComposantHandler", &pointer), B_OK);
    EXPECT_EQ(pointer, &component);
}

// The pointer field does not depend on the list having properties. One handler serves here as both
// receiver and component.
TEST_F(PropertyMessageTest, EmptyListSendsOnlyComposantHandler) {
    TPropertyList list;
    list.SendPropertyMessage(&fHandler, &fHandler);

    const auto& received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(FieldNames(received[0]), std::vector<std::string>{"ComposantHandler"});
}

// The message is built from the values at the time of sending, so a change needs no refresh to be
// sent. The component may be null.
TEST_F(PropertyMessageTest, SetValueShowsInNextMessage) {
    TPropertyList list;
    list.AddProperty("Label", "Speed");
    list.SetPropertyValue("Label", "Fast");
    list.SendPropertyMessage(&fHandler, nullptr);

    const auto& received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(StringField(received[0], "Label"), "Fast");
}

// A property can send itself without a list: one string field under its own name. An empty value
// still makes a field, which sets it apart from a missing one.
TEST_F(PropertyMessageTest, SinglePropertyGoesOutAsMsgProperty) {
    TProperty property("Message", "", 0, true);
    property.SendMessage(&fHandler);

    const auto& received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].what, uint32(MSG_PROPERTY));
    EXPECT_EQ(FieldNames(received[0]), std::vector<std::string>{"Message"});
    EXPECT_EQ(StringField(received[0], "Message"), "");
}

TEST(PropertyTest, ItemTextWaitsForRefresh) {
    TPropertyList list;
    list.AddProperty("Label", "Speed");
    // The pointer stays valid across SetPropertyValue, which changes the value inside the same
    // object. The list still owns it, so it is not deleted here.
    TProperty* property = list.fProperties.at("Label");
    EXPECT_STREQ(property->Text(), "Label = Speed");

    list.SetPropertyValue("Label", "Fast");
    EXPECT_EQ(list.GetPropertyValue("Label"), "Fast");
    // The text was composed when the property was made. Whoever shows it must call Refresh after a
    // change, or the old value stays on display.
    EXPECT_STREQ(property->Text(), "Label = Speed");

    property->Refresh();
    EXPECT_STREQ(property->Text(), "Label = Fast");
}

TEST(PropertyTest, ItemTextIsNameSeparatorValueWhateverItsLength) {
    // Empty, short, and around and past the lengths a short text keeps within.
    const std::string longName(120, 'N');
    // The separator takes three characters, so the long name gives texts of 120 + 3 + 4 = 127,
    // then 128 and 129 characters, with the closing zero one more each. The last case has 5 + 3 +
    // 3000 = 3008.
    const std::vector<std::pair<std::string, std::string>> cases = {{"Message", ""},
        {"Label", "Speed"}, {longName, std::string(4, 'v')}, {longName, std::string(5, 'v')},
        {longName, std::string(6, 'v')}, {"Label", std::string(3000, 'v')}};
    for (const auto& [name, value] : cases) {
        TProperty property(name.c_str(), value.c_str(), 0, true);
        EXPECT_EQ(std::string(property.Text()), name + " = " + value) << name.size() + value.size();
    }
}

TEST(PropertyTest, ReplacedPropertyLeavesTheListButIsNotDeleted) {
    TPropertyList list;
    list.AddProperty("Name", "Old");
    TProperty* earlier = list.fProperties.at("Name");
    list.AddProperty("Name", "New");

    EXPECT_EQ(list.fProperties.size(), 1u);
    // Both objects are alive at this point, so different addresses do prove that a new property
    // took the place of the old one.
    EXPECT_NE(list.fProperties.at("Name"), earlier);
    EXPECT_EQ(list.GetPropertyValue("Name"), "New");
    // Still alive: the list no longer owns it, so it is released here.
    EXPECT_EQ(earlier->fValue, "Old");
    delete earlier;
}

// Lookup minds upper and lower case: "name" does not find "Name". Setting an unknown name is
// silently ignored, so a property must be added before it can be set.
TEST(PropertyTest, UnknownNamesReadEmptyAndAreNotAdded) {
    TPropertyList list;
    list.AddProperty("Name", "Volume");

    EXPECT_EQ(list.GetPropertyValue("name"), "");
    list.SetPropertyValue("Colour", "red");
    EXPECT_EQ(list.fProperties.size(), 1u);
    EXPECT_EQ(list.GetPropertyValue("Colour"), "");
    EXPECT_EQ(list.GetPropertyValue("Name"), "Volume");
}

TEST(PropertyTest, DestructorTracesOnce) {
    // Held by pointer so that the destructor runs at a chosen moment, while the output is
    // captured.
    auto list = std::make_unique<TPropertyList>();
    list->AddProperty("Name", "Volume");
    testing::internal::CaptureStdout();
    list.reset();
    fflush(stdout);
    // One line for the whole list: the property in it adds no output of its own.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TPropertyList destructor\n");
}

}  // namespace
