/*
 * Checks that a BMessage keeps values of many types intact while they are added, found, replaced
 * and flattened. A table of closures, one entry per type, lets the same two fixture tests drive
 * each type through one sequence; the closures act on the message handed to them and use the
 * entry's name as the field name. The other tests build their messages by hand for arbitrary type
 * codes, nesting, damaged nested data, an altered messenger, strings and system codes. Checks on
 * flattening go through a helper that writes the message to a string, and usually on through a
 * second one that reads it into a new message.
 */
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A failure is recorded with EXPECT and the string is returned all the same, because the ASSERT
// macros cannot be used in a function that returns a value.
std::string Flat(const BMessage& message) {
    std::string flat(message.FlattenedSize(), '\0');
    EXPECT_EQ(message.Flatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    return flat;
}

// The flat bytes are gone once this returns, so whatever a caller finds in the result must be held
// by the message itself.
BMessage RoundTrip(const BMessage& message) {
    const std::string flat = Flat(message);
    BMessage read;
    EXPECT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    return read;
}

// One type beyond the first eight: how a value is added, found, replaced and tested for, with two
// values that differ in every byte.
struct TypeCase {
    // Serves as the trace label and as the field name the tests query, so it must equal the name
    // the closures use.
    const char* name;
    type_code type;
    ssize_t size;  // of each value; 0: it varies
    // The int picks the sample, 0 or 1. Values under one name line up in the order added, so
    // adding 0 and then 1 leaves each sample at the index of its own number.
    std::function<status_t(BMessage&, int)> add;
    // Changes the value at index 0 only.
    std::function<status_t(BMessage&, int)> replace;
    // Finds the value at `index` and says whether it is the `which`-th sample.
    std::function<bool(const BMessage&, int32 index, int which)> holds;
    std::function<bool(const BMessage&)> has;
};

// Builds a case from the four member functions for T. Callers spell out T, as in Fixed<int16>, so
// that a literal such as -32768 converts to it; deduction would see an int there and an int16 in
// the member pointers. The closures copy the samples and member pointers, but of the name only the
// pointer, so the name must outlive the case, as a literal does.
template <typename T> TypeCase Fixed(const char* name, type_code type, T first, T second,
    status_t (BMessage::*add)(const char*, T),
    status_t (BMessage::*replace)(const char*, int32, T),
    status_t (BMessage::*find)(const char*, int32, T*) const,
    bool (BMessage::*has)(const char*, int32) const) {
    const T samples[2] = {first, second};
    return TypeCase{name, type, sizeof(T),
        [=](BMessage& m, int which) { return (m.*add)(name, samples[which]); },
        [=](BMessage& m, int which) { return (m.*replace)(name, 0, samples[which]); },
        [=](const BMessage& m, int32 index, int which) {
            // The bytes are compared only if the find succeeded. memcmp lets types without
            // operator== take part, but it needs a T without padding, whose bytes could differ
            // between equal values.
            T value{};
            return (m.*find)(name, index, &value) == B_OK &&
                   memcmp(&value, &samples[which], sizeof(T)) == 0;
        },
        [=](const BMessage& m) { return (m.*has)(name, 0); }};
}

// Puts a plain field beside a nested message, so that IsNested can check both kinds at one level.
// The text is the only part that varies inside the inner message.
BMessage Nested(uint32 what, const char* text) {
    BMessage inner('innr');
    inner.AddString("text", text);
    BMessage outer(what);
    outer.AddMessage("inner", &inner);
    outer.AddInt64("wide", -1);
    return outer;
}

// The order of the tests matters: strcmp runs only after FindString has succeeded, and the text it
// reads belongs to inner, which lives until the return.
bool IsNested(const BMessage& message, uint32 what, const char* text) {
    BMessage inner;
    const char* found = nullptr;
    int64 wide = 0;
    return message.what == what && message.FindInt64("wide", &wide) == B_OK && wide == -1 &&
           message.FindMessage("inner", &inner) == B_OK && inner.what == 'innr' &&
           inner.FindString("text", &found) == B_OK && strcmp(found, text) == 0;
}

// The messenger closures keep the bare looper pointer, so the looper must outlive the returned
// cases.
std::vector<TypeCase> Cases(BLooper* looper) {
    // Sample 0 targets the looper and sample 1 targets nothing, so an invalid messenger has to
    // survive storage as well.
    const BMessenger messengers[2] = {BMessenger(looper), BMessenger()};
    return {
        Fixed<int8>("int8", B_INT8_TYPE, -128, 127, &BMessage::AddInt8, &BMessage::ReplaceInt8,
            &BMessage::FindInt8, &BMessage::HasInt8),
        Fixed<int16>("int16", B_INT16_TYPE, -32768, 0x1234, &BMessage::AddInt16,
            &BMessage::ReplaceInt16, &BMessage::FindInt16, &BMessage::HasInt16),
        Fixed<int64>("int64", B_INT64_TYPE, INT64_MIN, 0x0102030405060708, &BMessage::AddInt64,
            &BMessage::ReplaceInt64, &BMessage::FindInt64, &BMessage::HasInt64),
        Fixed<uint8>("uint8", B_UINT8_TYPE, 0, 255, &BMessage::AddUInt8, &BMessage::ReplaceUInt8,
            &BMessage::FindUInt8, &BMessage::HasUInt8),
        Fixed<uint16>("uint16", B_UINT16_TYPE, 1, 0xfedc, &BMessage::AddUInt16,
            &BMessage::ReplaceUInt16, &BMessage::FindUInt16, &BMessage::HasUInt16),
        Fixed<uint32>("uint32", B_UINT32_TYPE, 0xffffffff, 7, &BMessage::AddUInt32,
            &BMessage::ReplaceUInt32, &BMessage::FindUInt32, &BMessage::HasUInt32),
        Fixed<uint64>("uint64", B_UINT64_TYPE, UINT64_MAX, 3, &BMessage::AddUInt64,
            &BMessage::ReplaceUInt64, &BMessage::FindUInt64, &BMessage::HasUInt64),
        Fixed<double>("double", B_DOUBLE_TYPE, -1e300, 0.125, &BMessage::AddDouble,
            &BMessage::ReplaceDouble, &BMessage::FindDouble, &BMessage::HasDouble),
        Fixed<rgb_color>("color", B_RGB_COLOR_TYPE, rgb_color{1, 2, 3, 4},
            rgb_color{255, 128, 0, 0}, &BMessage::AddColor, &BMessage::ReplaceColor,
            &BMessage::FindColor, &BMessage::HasColor),
        TypeCase{"messenger", B_MESSENGER_TYPE, 16,
            [=](BMessage& m, int which) { return m.AddMessenger("messenger", messengers[which]); },
            [=](BMessage& m, int which) {
                return m.ReplaceMessenger("messenger", 0, messengers[which]);
            },
            [=](const BMessage& m, int32 index, int which) {
                // Starts out valid, so for sample 1 the find must overwrite it with an invalid
                // messenger. For sample 0 it already equals the expected value, and there the
                // status tells whether the find worked.
                BMessenger found(looper);
                return m.FindMessenger("messenger", index, &found) == B_OK &&
                       found == messengers[which] && found.IsValid() == (which == 0);
            },
            [](const BMessage& m) { return m.HasMessenger("messenger"); }},
        TypeCase{"message", B_MESSAGE_TYPE, 0,
            [](BMessage& m, int which) {
                // Sample 0 is 'frst' with "a" and sample 1 is 'scnd' with "b"; the holds closure
                // below repeats the same choice and must stay in step. The nested message is a
                // local, so the outer one cannot rely on it after this returns.
                const BMessage nested = Nested(which == 0 ? 'frst' : 'scnd', which ? "b" : "a");
                return m.AddMessage("message", &nested);
            },
            [](BMessage& m, int which) {
                const BMessage nested = Nested(which == 0 ? 'frst' : 'scnd', which ? "b" : "a");
                return m.ReplaceMessage("message", 0, &nested);
            },
            [](const BMessage& m, int32 index, int which) {
                BMessage found;
                return m.FindMessage("message", index, &found) == B_OK &&
                       IsNested(found, which == 0 ? 'frst' : 'scnd', which ? "b" : "a");
            },
            [](const BMessage& m) { return m.HasMessage("message"); }},
    };
}

class MessageTypesTest : public testing::Test {
protected:
    // Quit also deletes the looper, so no delete follows. The looper was never run, so there is no
    // thread to wait for.
    void TearDown() override { fLooper->Quit(); }

    // gtest builds a new fixture object for each test, so each test gets its own looper. It gives
    // the messenger samples a live target.
    BLooper* fLooper = new BLooper("types");
};

// Runs one sequence for each type: no field, two samples, a flatten and a replace. The steps that
// later checks build on use ASSERT, which ends the whole test at the first type that fails them.
TEST_F(MessageTypesTest, EveryTypeIsAddedFoundReplacedAndFlattened) {
    for (const TypeCase& test : Cases(fLooper)) {
        SCOPED_TRACE(test.name);
        BMessage message('type');
        EXPECT_FALSE(test.has(message));
        ASSERT_EQ(test.add(message, 0), B_OK);
        ASSERT_EQ(test.add(message, 1), B_OK);
        EXPECT_TRUE(test.has(message));
        EXPECT_TRUE(test.holds(message, 0, 0));
        EXPECT_TRUE(test.holds(message, 1, 1));
        // Two values take indexes 0 and 1, so index 2 is the first one past the end.
        EXPECT_FALSE(test.holds(message, 2, 0));
        type_code type = 0;
        int32 count = 0;
        ASSERT_EQ(message.GetInfo(test.name, &type, &count), B_OK);
        EXPECT_EQ(type, test.type);
        EXPECT_EQ(count, 2);
        // Another type under the name is refused, as for the first eight.
        EXPECT_EQ(message.AddBool(test.name, true), B_BAD_TYPE);

        const BMessage read = RoundTrip(message);
        EXPECT_TRUE(test.holds(read, 0, 0));
        EXPECT_TRUE(test.holds(read, 1, 1));

        // The original message is changed, not the one read back. It held samples 0 and 1 and must
        // now hold 1 and 1: index 0 has changed and index 1 is as it was.
        ASSERT_EQ(test.replace(message, 1), B_OK);
        EXPECT_TRUE(test.holds(message, 0, 1));
        EXPECT_TRUE(test.holds(message, 1, 1));
    }
}

// Tries one byte too many, one too few and then the exact size. For int8 that is 2, 0 and 1 bytes,
// so an empty value is refused there too.
TEST_F(MessageTypesTest, FixedSizeTypesRefuseAValueOfAnotherSize) {
    for (const TypeCase& test : Cases(fLooper)) {
        if (test.size == 0)
            continue;
        SCOPED_TRACE(test.name);
        BMessage message;
        // One buffer of the longest length serves all three calls.
        const std::string bytes(test.size + 1, 'x');
        EXPECT_EQ(message.AddData(test.name, test.type, bytes.data(), test.size + 1), B_BAD_VALUE);
        EXPECT_EQ(message.AddData(test.name, test.type, bytes.data(), test.size - 1), B_BAD_VALUE);
        // Starts as the opposite of the expected answer, so the true must come from GetInfo.
        bool fixedSize = false;
        ASSERT_EQ(message.AddData(test.name, test.type, bytes.data(), test.size), B_OK);
        ASSERT_EQ(message.GetInfo(test.name, static_cast<type_code*>(nullptr), &fixedSize), B_OK);
        EXPECT_TRUE(fixedSize);
    }
}

// Each code gets its own field with two values of different length, 3 bytes and 0 bytes. The
// length is passed explicitly because the first value has a null byte in the middle.
TEST(MessageOtherTypesTest, AnyOtherTypeCodeKeepsItsBytesThroughAFlatten) {
    const std::vector<type_code> codes = {B_MIME_TYPE, B_REF_TYPE, B_ASCII_TYPE, 'ZZZZ', 0};
    BMessage message('othr');
    for (type_code code : codes) {
        // The code is written as a decimal number, so code 0 gives "field 0" and no two codes
        // share a field. The loop below rebuilds the same names.
        const std::string name = "field " + std::to_string(code);
        ASSERT_EQ(message.AddData(name.c_str(), code, "a\0b", 3), B_OK);
        ASSERT_EQ(message.AddData(name.c_str(), code, "", 0), B_OK);
    }
    const BMessage read = RoundTrip(message);
    for (type_code code : codes) {
        const std::string name = "field " + std::to_string(code);
        SCOPED_TRACE(name);
        const void* data = nullptr;
        ssize_t size = 0;
        ASSERT_EQ(read.FindData(name.c_str(), code, 0, &data, &size), B_OK);
        EXPECT_EQ(std::string(static_cast<const char*>(data), size), std::string("a\0b", 3));
        ASSERT_EQ(read.FindData(name.c_str(), code, 1, &data, &size), B_OK);
        EXPECT_EQ(size, 0);
        bool fixedSize = true;
        ASSERT_EQ(read.GetInfo(name.c_str(), nullptr, &fixedSize), B_OK);
        EXPECT_FALSE(fixedSize);
    }
}

// With the message that Nested puts inside level3, the messages lie four deep.
TEST(MessageNestingTest, MessagesNestInMessagesThroughEveryLevel) {
    BMessage level3 = Nested('lvl3', "deepest");
    BMessage level2('lvl2');
    level2.AddMessage("child", &level3);
    BMessage level1('lvl1');
    level1.AddMessage("child", &level2);
    // Kept flattened: a change after adding does not reach the copy held.
    level2.what = 'gone';

    const BMessage read = RoundTrip(level1);
    BMessage two;
    BMessage three;
    ASSERT_EQ(read.FindMessage("child", &two), B_OK);
    EXPECT_EQ(two.what, static_cast<uint32>('lvl2'));
    ASSERT_EQ(two.FindMessage("child", &three), B_OK);
    EXPECT_TRUE(IsNested(three, 'lvl3', "deepest"));
}

// AddData takes the 12 bytes without checking that they form a message, so the error shows up only
// when FindMessage tries to read them. The field next to it must stay readable.
TEST(MessageNestingTest, ABrokenNestedRecordFailsOnlyItsFind) {
    BMessage message('brkn');
    ASSERT_EQ(message.AddData("inner", B_MESSAGE_TYPE, "not a record", 12), B_OK);
    message.AddInt32("plain", 3);
    const BMessage read = RoundTrip(message);
    BMessage inner('keep');
    // Error codes are negative, so any error passes here, whichever one it is.
    EXPECT_LT(read.FindMessage("inner", &inner), B_OK);
    int32 plain = 0;
    EXPECT_EQ(read.FindInt32("plain", &plain), B_OK);
    EXPECT_EQ(plain, 3);
}

TEST(MessageMessengerTest, AMessengerFromAnotherProcessTargetsNothing) {
    BLooper* looper = new BLooper("here");
    BMessage message;
    ASSERT_EQ(message.AddMessenger("target", BMessenger(looper)), B_OK);
    std::string flat = Flat(message);
    // The process mark sits in the value's first eight bytes, which follow the value's length.
    const size_t value = flat.size() - 16;
    // Flipping all the bits guarantees that the byte changes, whatever it was.
    flat[value] = static_cast<char>(flat[value] ^ 0xff);
    BMessage read;
    ASSERT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    BMessenger found(looper);
    ASSERT_EQ(read.FindMessenger("target", &found), B_OK);
    // The looper is still alive here, so the messenger is invalid because of the changed byte and
    // not because its target has gone.
    EXPECT_FALSE(found.IsValid());
    EXPECT_EQ(found, BMessenger());
    looper->Quit();
}

TEST(MessageStringTest, BStringsAreAddedFoundAndReplacedAsStrings) {
    BMessage message;
    ASSERT_EQ(message.AddString("name", BString("first")), B_OK);
    ASSERT_EQ(message.AddString("name", "second"), B_OK);
    BString found("stale");
    // The message from RoundTrip is destroyed at the end of this statement, so the BString must
    // hold its own copy of the text.
    ASSERT_EQ(RoundTrip(message).FindString("name", 1, &found), B_OK);
    EXPECT_EQ(found, BString("second"));
    // Without an index the first value is replaced, and the find below reads that one.
    ASSERT_EQ(message.ReplaceString("name", BString("again")), B_OK);
    ASSERT_EQ(message.FindString("name", &found), B_OK);
    EXPECT_EQ(found, BString("again"));
    EXPECT_EQ(message.FindString("missing", &found), B_NAME_NOT_FOUND);
    // A failed find leaves the caller's string as it was.
    EXPECT_EQ(found, BString("again"));
    // The cast picks the BString overload, since a bare nullptr would fit the one for C strings
    // too.
    EXPECT_EQ(message.FindString("name", static_cast<BString*>(nullptr)), B_BAD_VALUE);
}

// B_SIMPLE_DATA is a predefined code and still does not count as a system message, so being
// predefined is not what decides.
TEST(MessageSystemTest, SystemMessagesStartWithAnUnderscore) {
    EXPECT_TRUE(BMessage(B_QUIT_REQUESTED).IsSystem());
    EXPECT_TRUE(BMessage(B_ABOUT_REQUESTED).IsSystem());
    EXPECT_FALSE(BMessage(B_SIMPLE_DATA).IsSystem());
    EXPECT_FALSE(BMessage('user').IsSystem());
}

}  // namespace
