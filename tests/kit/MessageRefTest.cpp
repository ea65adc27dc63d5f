// Refs in messages: kept by value, flattened with the message, and refused when the bytes of a
// B_REF_TYPE field are no ref.
#include <Entry.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MessageRefTest, RefsAreKeptInOrderAndSurviveFlattening) {
    const entry_ref first(3, 17, "notes.txt");
    const entry_ref second(3, 18, "other");
    BMessage message(B_REFS_RECEIVED);
    ASSERT_EQ(message.AddRef("refs", &first), B_OK);
    ASSERT_EQ(message.AddRef("refs", &second), B_OK);
    // Both refused adds must leave the field as it was; the lookup at index 2 further down would
    // find a third value otherwise.
    EXPECT_EQ(message.AddRef("refs", nullptr), B_BAD_VALUE);
    EXPECT_EQ(message.AddString("refs", "text"), B_BAD_TYPE);

    // The buffer is sized by FlattenedSize() before Flatten() writes into it, so the two have to
    // agree to the byte.
    std::vector<char> flat(message.FlattenedSize());
    ASSERT_EQ(message.Flatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    BMessage read;
    ASSERT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    entry_ref found;
    ASSERT_EQ(read.FindRef("refs", &found), B_OK);
    EXPECT_EQ(found, first);
    ASSERT_EQ(read.FindRef("refs", 1, &found), B_OK);
    EXPECT_EQ(found, second);
    EXPECT_STREQ(found.name, "other");
    EXPECT_EQ(read.FindRef("refs", 2, &found), B_BAD_INDEX);
    EXPECT_TRUE(read.HasRef("refs", 1));
    EXPECT_FALSE(read.HasRef("refs", 2));

    // The new leaf is longer than the one it replaces, nine characters against five, so a value
    // read from flattened bytes must be able to grow.
    ASSERT_EQ(read.ReplaceRef("refs", 1, &first), B_OK);
    ASSERT_EQ(read.FindRef("refs", 1, &found), B_OK);
    EXPECT_EQ(found, first);
    type_code type = 0;
    ASSERT_EQ(read.GetInfo("refs", &type), B_OK);
    EXPECT_EQ(type, B_REF_TYPE);
}

TEST(MessageRefTest, BytesThatAreNoRefAreRefused) {
    // Sixteen bytes without a NUL, after which the leaf starts. In the cases built on them it is
    // the leaf that gets the ref refused.
    const std::string numbers(16, '\1');
    const std::vector<std::string> cases = {
        std::string("short\0", 6),
        numbers,                                     // no leaf, no NUL
        numbers + "name",                            // no NUL at the end
        numbers + std::string("na\0me\0", 6),        // a NUL inside the leaf
        numbers + std::string("../escape\0", 10),    // a slash in the leaf
    };
    for (const std::string& bytes : cases) {
        BMessage message;
        // Adding does not look inside the bytes, so the refusal has to come from FindRef().
        ASSERT_EQ(message.AddData("ref", B_REF_TYPE, bytes.data(),
                      static_cast<ssize_t>(bytes.size()), false),
            B_OK);
        // Filled in beforehand so that a failed find that wrote to its argument would show.
        entry_ref ref(1, 2, "kept");
        // The sizes are 6, 16, 20, 22 and 26, so the printed number tells which case failed.
        EXPECT_EQ(message.FindRef("ref", &ref), B_BAD_VALUE) << bytes.size();
        EXPECT_STREQ(ref.name, "kept");
    }
}
