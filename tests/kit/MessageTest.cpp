/*
 * Exercises BMessage through its public calls: adding, finding, replacing and removing values,
 * copying, flattening, and walking the fields by type. Most tests build a small message, change it
 * and read it back; those that need many types start from the shared sample. Besides the results,
 * they pin down which status each kind of failure gives, that a failure changes neither the
 * message nor the out arguments, and how long pointers handed out by a find remain usable.
 */
#include <Message.h>

#include <gtest/gtest.h>

#include "MessageSamples.h"

#include <cstring>
#include <string>

namespace {

TEST(MessageTest, EveryTypeRoundTripsThroughAddAndFind) {
    ExpectEveryType(EveryType());
}

TEST(MessageTest, CopyAndAssignmentAreIndependent) {
    BMessage original = EveryType();
    BMessage copy(original);
    BMessage assigned;
    assigned = original;
    // Both edits come after the copies were made. If a copy shared its fields, 99 would stand in
    // place of -7, or the extra field would make nine names instead of eight.
    original.ReplaceInt32("int32", 99);
    original.AddInt32("extra", 1);
    ExpectEveryType(copy);
    ExpectEveryType(assigned);
}

// Fields are found by name through an index kept beside the ordered list: every change that
// adds, removes, copies or reads fields anew must leave the two agreeing, and the order alone
// decides GetInfo and the flattened bytes.
TEST(MessageTest, LookupsFollowEveryChangeOfTheFields) {
    const int kFields = 300;
    BMessage message('test');
    for (int i = 0; i < kFields; i++)
        message.AddInt32(("field " + std::to_string(i)).c_str(), i);
    // Takes out 0, 3, 6 and so on up to 297, a hundred fields, leaving gaps all through the order.
    // With field 0 added again there are 201.
    for (int i = 0; i < kFields; i += 3)
        ASSERT_EQ(message.RemoveName(("field " + std::to_string(i)).c_str()), B_OK);
    message.AddInt32("field 0", -1);  // back, now at the end

    BMessage copy(message);
    BMessage assigned('none');
    // The target already holds one of the names with another type. If its old entry outlived the
    // assignment, finding field 1 as an integer would give B_BAD_TYPE.
    assigned.AddString("field 1", "another type");
    assigned = copy;
    // Self-assignment must not clear the fields before they are copied.
    copy = copy;
    // Removed only after the copies were made, so that the end of the test can tell whether they
    // still have it.
    message.RemoveName("field 1");
    BMessage read;
    std::string flat(copy.FlattenedSize(), '\0');
    ASSERT_EQ(copy.Flatten(flat.data(), flat.size()), B_OK);
    ASSERT_EQ(read.Unflatten(flat.data(), flat.size()), B_OK);

    // A copy, an assigned message and one read from bytes each come by their index differently, so
    // each gets the full check.
    for (const BMessage* each : {&copy, &assigned, &read}) {
        int32 value = 0;
        // Starts at 1 because field 0, though a multiple of three, was added again and is checked
        // on its own below.
        for (int i = 1; i < kFields; i++) {
            const std::string name = "field " + std::to_string(i);
            if (i % 3 == 0) {
                EXPECT_EQ(each->FindInt32(name.c_str(), &value), B_NAME_NOT_FOUND) << name;
                continue;
            }
            ASSERT_EQ(each->FindInt32(name.c_str(), &value), B_OK) << name;
            EXPECT_EQ(value, i);
        }
        ASSERT_EQ(each->FindInt32("field 0", &value), B_OK);
        EXPECT_EQ(value, -1);
        char* last = nullptr;
        // All the fields are integers, so the index among integers is the index among all: 201
        // names make the last one 200. A field that is removed and added again goes to the end and
        // does not return to its old place.
        ASSERT_EQ(
            each->GetInfo(B_INT32_TYPE, each->CountNames(B_ANY_TYPE) - 1, &last, nullptr), B_OK);
        EXPECT_STREQ(last, "field 0");
    }
    int32 value = 0;
    EXPECT_EQ(message.FindInt32("field 1", &value), B_NAME_NOT_FOUND);
    EXPECT_EQ(copy.FindInt32("field 1", &value), B_OK);
    // A name is bound to its type while the field exists. MakeEmpty() has to clear the index as
    // well, or the name would still be found or still refuse a string.
    EXPECT_EQ(read.AddString("field 2", "text"), B_BAD_TYPE);
    read.MakeEmpty();
    EXPECT_EQ(read.FindInt32("field 2", &value), B_NAME_NOT_FOUND);
    EXPECT_EQ(read.AddString("field 2", "text"), B_OK);
}

TEST(MessageTest, FailuresGiveThePlatformStatuses) {
    BMessage message;
    message.AddInt32("count", 1);
    // A value that no field holds, so that a failed find that wrote to it would be noticed.
    int32 value = 5;
    const char* text = nullptr;
    EXPECT_EQ(message.AddString("count", "text"), B_BAD_TYPE);
    EXPECT_EQ(message.FindInt32("missing", &value), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.FindString("count", &text), B_BAD_TYPE);
    EXPECT_EQ(message.FindInt32("count", 1, &value), B_BAD_INDEX);
    // A negative index is out of range like one past the end; it does not count from the back.
    EXPECT_EQ(message.FindInt32("count", -1, &value), B_BAD_INDEX);
    EXPECT_EQ(message.FindInt32(nullptr, &value), B_BAD_VALUE);
    EXPECT_EQ(message.FindInt32("count", nullptr), B_BAD_VALUE);
    EXPECT_EQ(message.AddInt32(nullptr, 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddInt32("", 1), B_BAD_VALUE);
    EXPECT_EQ(message.AddString("text", nullptr), B_BAD_VALUE);
    // B_ANY_TYPE is a wildcard for searching, so no value can be stored under it.
    EXPECT_EQ(message.AddData("any", B_ANY_TYPE, "x", 1), B_BAD_TYPE);
    // A type of fixed size takes only its own size: an integer needs four bytes and gets three.
    EXPECT_EQ(message.AddData("short", B_INT32_TYPE, "abc", 3), B_BAD_VALUE);
    EXPECT_EQ(message.ReplaceInt32("missing", 2), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.ReplaceFloat("count", 2.0f), B_BAD_TYPE);
    EXPECT_EQ(message.ReplaceInt32("count", 1, 2), B_BAD_INDEX);
    EXPECT_EQ(message.RemoveName("missing"), B_NAME_NOT_FOUND);
    EXPECT_EQ(message.RemoveData("count", 3), B_BAD_INDEX);
    // Out arguments are untouched by a failure and the message is unchanged.
    EXPECT_EQ(value, 5);
    EXPECT_EQ(text, nullptr);
    // Had any of the refused adds left an empty field behind, there would be more than one name.
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 1);
    ASSERT_EQ(message.FindInt32("count", &value), B_OK);
    EXPECT_EQ(value, 1);
}

TEST(MessageTest, HasAndReplaceWorkAtAnIndex) {
    BMessage message;
    message.AddString("name", "a");
    message.AddString("name", "b");
    EXPECT_TRUE(message.HasString("name", 1));
    EXPECT_FALSE(message.HasString("name", 2));
    // The name exists but holds strings; asking for another type answers false, as if there were
    // no such field.
    EXPECT_FALSE(message.HasBool("name"));
    EXPECT_TRUE(message.HasData("name", B_ANY_TYPE, 1));
    // The new text is longer than the old, seven characters against one, and the neighbour at
    // index 0 must not be disturbed by that.
    ASSERT_EQ(message.ReplaceString("name", 1, "changed"), B_OK);
    const char* text;
    message.FindString("name", 1, &text);
    EXPECT_STREQ(text, "changed");
    message.FindString("name", 0, &text);
    EXPECT_STREQ(text, "a");
}

TEST(MessageTest, ReplaceChangesOnlyTheValueAtItsIndexForEveryType) {
    BMessage message = EveryType();
    static int other;
    // Each new value differs from the one it replaces, so a replacement that reported success but
    // did nothing would show. Index 1 is used where there are two values, which leaves the first
    // as a check that the right one was changed.
    ASSERT_EQ(message.ReplaceString("string", 1, "second"), B_OK);
    ASSERT_EQ(message.ReplaceInt32("int32", 1, 8), B_OK);
    ASSERT_EQ(message.ReplaceFloat("float", 1, 2.5f), B_OK);
    ASSERT_EQ(message.ReplaceBool("bool", 1, true), B_OK);
    ASSERT_EQ(message.ReplacePointer("pointer", 1, &other), B_OK);
    ASSERT_EQ(message.ReplacePoint("point", 1, BPoint(7, 8)), B_OK);
    ASSERT_EQ(message.ReplaceRect("rect", 1, BRect(5, 6, 7, 8)), B_OK);
    // Raw data may change its length, here from three bytes to two.
    ASSERT_EQ(message.ReplaceData("raw", B_RAW_TYPE, 0, "xy", 2), B_OK);
    // Finding accepts the wildcard type, but replacing needs the real one.
    EXPECT_EQ(message.ReplaceData("raw", B_ANY_TYPE, 0, "xy", 2), B_BAD_TYPE);

    const char* text;
    int32 integer;
    float real;
    bool flag;
    void* pointer;
    BPoint point;
    BRect rect;
    const void* data;
    ssize_t size;
    ASSERT_EQ(message.FindString("string", 1, &text), B_OK);
    EXPECT_STREQ(text, "second");
    ASSERT_EQ(message.FindInt32("int32", 1, &integer), B_OK);
    EXPECT_EQ(integer, 8);
    ASSERT_EQ(message.FindFloat("float", 1, &real), B_OK);
    EXPECT_EQ(real, 2.5f);
    ASSERT_EQ(message.FindBool("bool", 1, &flag), B_OK);
    EXPECT_TRUE(flag);
    ASSERT_EQ(message.FindPointer("pointer", 1, &pointer), B_OK);
    EXPECT_EQ(pointer, &other);
    ASSERT_EQ(message.FindPoint("point", 1, &point), B_OK);
    EXPECT_EQ(point, BPoint(7, 8));
    ASSERT_EQ(message.FindRect("rect", 1, &rect), B_OK);
    EXPECT_EQ(rect, BRect(5, 6, 7, 8));
    ASSERT_EQ(message.FindData("raw", B_RAW_TYPE, 0, &data, &size), B_OK);
    // Built from pointer and size, since nothing says raw bytes end in a NUL.
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), "xy");
    // The first values are as they were.
    ASSERT_EQ(message.FindString("string", 0, &text), B_OK);
    EXPECT_STREQ(text, "first");
    ASSERT_EQ(message.FindPoint("point", 0, &point), B_OK);
    EXPECT_EQ(point, BPoint(3, -4));
    ASSERT_EQ(message.FindRect("rect", 0, &rect), B_OK);
    EXPECT_EQ(rect, BRect(1, 2, 30, 40));
}

TEST(MessageTest, StringsAreStoredWithoutTheirTerminator) {
    BMessage message;
    // The length counts the terminator here but not in the next call. Three bytes are stored
    // either way, so the fields take 16 + 4 + 3 = 23 and 16 + 7 + 3 = 26 bytes, which with the
    // header of 20 makes 69.
    message.AddData("with", B_STRING_TYPE, "abc", 4);
    message.AddData("without", B_STRING_TYPE, "abc", 3);
    const char* with;
    const char* without;
    message.FindString("with", &with);
    message.FindString("without", &without);
    EXPECT_STREQ(with, "abc");
    EXPECT_STREQ(without, "abc");
    // Header, then each field: type, name length, name, count, value length, the three bytes.
    EXPECT_EQ(message.FlattenedSize(), 20 + (16 + 4 + 3) + (16 + 7 + 3));
    // A NUL inside a string cannot be found again by FindString, so it is refused.
    EXPECT_EQ(message.AddData("inner", B_STRING_TYPE, "a\0b", 3), B_BAD_VALUE);
    const void* data;
    ssize_t size;
    ASSERT_EQ(message.FindData("with", B_STRING_TYPE, 0, &data, &size), B_OK);
    // FindData() counts the terminator again: three bytes are stored, four are reported.
    EXPECT_EQ(size, 4);
}

TEST(MessageTest, FoundTextsStayValidWhileOtherFieldsChange) {
    BMessage message;
    // Stands ahead of the kept field, so that removing it later is a change in front of the texts
    // being watched.
    message.AddInt32("first", 0);
    message.AddString("keep", "kept text");
    const char* text;
    char* name;
    type_code type;
    message.FindString("keep", &text);
    // Index 0 counts string fields only, so this is "keep" although it was added second.
    message.GetInfo(B_STRING_TYPE, 0, &name, &type);
    // Enough new fields to make the message's storage grow, which must not move a text or a name
    // already handed out.
    for (int i = 0; i < 100; i++)
        message.AddInt32(("field" + std::to_string(i)).c_str(), i);
    message.RemoveName("first");
    // These are the pointers from before the changes; finding them again would prove nothing.
    EXPECT_STREQ(text, "kept text");
    EXPECT_STREQ(name, "keep");
}

TEST(MessageTest, GetInfoWalksTheFieldsOfATypeInOrder) {
    BMessage message;
    message.AddFloat("Top", 1);
    message.AddString("label", "x");
    // The string field between the two float fields makes the indexes differ: "Left" is 1 among
    // the floats but 2 among all fields.
    message.AddFloat("Left", 2);
    // A second value under the same name raises the count of the field and adds no new name.
    message.AddFloat("Left", 3);

    std::string floats;
    char* name;
    type_code type;
    int32 count;
    int32 index = 0;
    // The walk ends at the first failure, which leaves index at the number of float fields, 2.
    for (; message.GetInfo(B_FLOAT_TYPE, index, &name, &type, &count) == B_OK; index++) {
        EXPECT_EQ(type, static_cast<type_code>(B_FLOAT_TYPE));
        floats += std::string(name) + ":" + std::to_string(count) + " ";
    }
    EXPECT_EQ(floats, "Top:1 Left:2 ");
    EXPECT_EQ(index, message.CountNames(B_FLOAT_TYPE));
    EXPECT_EQ(message.GetInfo(B_FLOAT_TYPE, 2, &name, &type), B_BAD_INDEX);
    // A type that no field has looks like the end of the walk. Only a lookup by name gives
    // B_NAME_NOT_FOUND.
    EXPECT_EQ(message.GetInfo(B_RECT_TYPE, 0, &name, &type), B_BAD_INDEX);

    ASSERT_EQ(message.GetInfo(B_ANY_TYPE, 1, &name, &type, &count), B_OK);
    EXPECT_STREQ(name, "label");
    EXPECT_EQ(type, static_cast<type_code>(B_STRING_TYPE));

    ASSERT_EQ(message.GetInfo("Left", &type, &count), B_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(message.GetInfo("missing", &type, &count), B_NAME_NOT_FOUND);
}

TEST(MessageTest, RemovingTheLastValueRemovesTheField) {
    BMessage message;
    message.AddInt32("a", 1);
    message.AddInt32("a", 2);
    message.AddInt32("b", 3);
    // The later value moves down, so the 2 that was at index 1 is now found at index 0.
    ASSERT_EQ(message.RemoveData("a", 0), B_OK);
    int32 value;
    message.FindInt32("a", &value);
    EXPECT_EQ(value, 2);
    // Without an index the first value is removed, here the only one left. A field never stays
    // behind without values.
    ASSERT_EQ(message.RemoveData("a"), B_OK);
    EXPECT_FALSE(message.HasInt32("a"));
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 1);
    // The name is free again, for any type.
    EXPECT_EQ(message.AddString("a", "now text"), B_OK);
}

TEST(MessageTest, MakeEmptyKeepsTheCommandCode) {
    BMessage message = EveryType();
    message.MakeEmpty();
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 0);
    // Emptying removes the fields only, so a message can be refilled and sent under the same code.
    EXPECT_EQ(message.what, static_cast<uint32>('test'));
}

TEST(MessageTest, AFreshMessageWasNotDropped) {
    BMessage message('drag');
    EXPECT_FALSE(message.WasDropped());
    // Not zero to begin with, so the last check shows that DropPoint() writes the offset even for
    // a message that was never dropped.
    BPoint offset(5, 5);
    EXPECT_EQ(message.DropPoint(&offset), BPoint());
    EXPECT_EQ(offset, BPoint());
}

}  // namespace
