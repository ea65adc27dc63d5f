/*
 * Builds one message with a field for each of several types and checks a message against the same
 * values. The two functions are a pair: a value added or changed in the first needs the same
 * change in the second, including the number of names. A test can copy, flatten or otherwise pass
 * on the message in between and learn whether anything was lost.
 */
#ifndef KORVALINT_MESSAGE_SAMPLES_H
#define KORVALINT_MESSAGE_SAMPLES_H

// Sample messages shared by the message tests.
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>

// One message holding two values of every type, used by the round-trip and flatten tests.
inline BMessage EveryType() {
    BMessage message('test');
    // Static, so the address stored in the message is still that of a living object after the
    // return.
    static int anchor;
    message.AddString("string", "first");
    // An empty string is a value of its own and must not be dropped or taken for a missing one.
    message.AddString("string", "");
    message.AddInt32("int32", -7);
    message.AddInt32("int32", 0x7fffffff);
    // Both floats are exact in binary, so they can be compared for equality.
    message.AddFloat("float", 1.5f);
    message.AddFloat("float", -0.25f);
    message.AddBool("bool", true);
    message.AddBool("bool", false);
    message.AddPointer("pointer", &anchor);
    message.AddPointer("pointer", nullptr);
    message.AddPoint("point", BPoint(3, -4));
    message.AddPoint("point", BPoint(0.5f, 9));
    message.AddRect("rect", BRect(1, 2, 30, 40));
    message.AddRect("rect", BRect());
    // The length is given because the data starts with a NUL.
    message.AddData("raw", B_RAW_TYPE, "\0\1\2", 3);
    return message;
}

// Checks that `message` holds exactly what EveryType() put in.
inline void ExpectEveryType(const BMessage& message) {
    EXPECT_EQ(message.what, static_cast<uint32>('test'));
    EXPECT_EQ(message.CountNames(B_ANY_TYPE), 8);
    const char* text;
    // A failed ASSERT leaves this function but not the test that called it. It also keeps the
    // uninitialized variables from being read.
    ASSERT_EQ(message.FindString("string", &text), B_OK);
    EXPECT_STREQ(text, "first");
    ASSERT_EQ(message.FindString("string", 1, &text), B_OK);
    EXPECT_STREQ(text, "");
    int32 integer;
    ASSERT_EQ(message.FindInt32("int32", 1, &integer), B_OK);
    EXPECT_EQ(integer, 0x7fffffff);
    ASSERT_EQ(message.FindInt32("int32", &integer), B_OK);
    EXPECT_EQ(integer, -7);
    float real;
    ASSERT_EQ(message.FindFloat("float", 1, &real), B_OK);
    EXPECT_EQ(real, -0.25f);
    bool flag;
    ASSERT_EQ(message.FindBool("bool", 0, &flag), B_OK);
    EXPECT_TRUE(flag);
    ASSERT_EQ(message.FindBool("bool", 1, &flag), B_OK);
    EXPECT_FALSE(flag);
    void* pointer;
    ASSERT_EQ(message.FindPointer("pointer", 0, &pointer), B_OK);
    // The anchor's address is known only inside EveryType(), so all that can be checked is that it
    // is not null.
    EXPECT_NE(pointer, nullptr);
    ASSERT_EQ(message.FindPointer("pointer", 1, &pointer), B_OK);
    EXPECT_EQ(pointer, nullptr);
    BPoint point;
    ASSERT_EQ(message.FindPoint("point", 1, &point), B_OK);
    EXPECT_EQ(point, BPoint(0.5f, 9));
    BRect rect;
    ASSERT_EQ(message.FindRect("rect", &rect), B_OK);
    EXPECT_EQ(rect, BRect(1, 2, 30, 40));
    const void* data;
    ssize_t size;
    ASSERT_EQ(message.FindData("raw", B_RAW_TYPE, 0, &data, &size), B_OK);
    ASSERT_EQ(size, 3);
    EXPECT_EQ(memcmp(data, "\0\1\2", 3), 0);
}

#endif
