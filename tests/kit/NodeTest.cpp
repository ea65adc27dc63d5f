/*
 * Checks attributes, locking and stat data of a BNode against real files. Each test starts with a
 * new temporary directory and a four-byte file without attributes of its own, on which the
 * fixture's node stays open. Several tests open a second node, an entry or a BFile on the same
 * path, to show that a change belongs to the file and not to the object that made it. The
 * temporary directory must lie on a file system that supports user attributes.
 */
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <String.h>
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/xattr.h>
#include <vector>

#include "TempDir.h"

namespace {

class NodeTest : public testing::Test {
protected:
    // If the ASSERT fails here, gtest skips the test body, so the tests can count on an open node.
    void SetUp() override {
        WriteFile(fDir / "file", "data");
        ASSERT_EQ(fNode.SetTo((fDir / "file").c_str()), B_OK);
    }

    // Declared before the node, so it is built first and destroyed last, after the node inside it
    // has closed.
    TempDir fDir;
    BNode fNode;
};

TEST_F(NodeTest, AttributesRoundTripWithTheirTypes) {
    const int32 number = -123456;
    // The bytes carry their own length: "hello" with 6 takes in the terminating null, and the
    // binary value has nulls inside it.
    struct Case {
        const char* name;
        type_code type;
        std::string bytes;
    } cases[] = {
        {"text", B_STRING_TYPE, std::string("hello", 6)},
        {"number", B_INT32_TYPE, std::string(reinterpret_cast<const char*>(&number), 4)},
        {"binary", B_RAW_TYPE, std::string("\0\1\2\0\377", 5)},
        {"empty", B_STRING_TYPE, std::string()},
        {"META:name with spaces", 'MINE', "x"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The result is the number of bytes written, so 0 is success for the empty value; the
        // attribute exists all the same, as GetAttrInfo shows.
        EXPECT_EQ(fNode.WriteAttr(test.name, test.type, 0, test.bytes.data(), test.bytes.size()),
            static_cast<ssize_t>(test.bytes.size()));
        attr_info info;
        ASSERT_EQ(fNode.GetAttrInfo(test.name, &info), B_OK);
        EXPECT_EQ(info.type, test.type);
        EXPECT_EQ(info.size, static_cast<off_t>(test.bytes.size()));
        // Read through another node of the same file.
        BNode other((fDir / "file").c_str());
        // Longer than any of the values, so the count returned is the size of the attribute and
        // not of the buffer.
        std::vector<char> read(16, '?');
        ssize_t count = other.ReadAttr(test.name, test.type, 0, read.data(), read.size());
        ASSERT_EQ(count, static_cast<ssize_t>(test.bytes.size()));
        EXPECT_EQ(std::string(read.data(), count), test.bytes);
    }
    // A set, so the test does not depend on the order in which the names come.
    std::set<std::string> names;
    char name[B_ATTR_NAME_LENGTH];
    while (fNode.GetNextAttrName(name) == B_OK)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"text", "number", "binary", "empty", "META:name with spaces"}));
    // The loop above ran to the end of the list, so without the rewind the next call would find no
    // name.
    EXPECT_EQ(fNode.RewindAttrs(), B_OK);
    EXPECT_EQ(fNode.GetNextAttrName(name), B_OK);
}

TEST_F(NodeTest, OffsetsKeepWhatComesBeforeThem) {
    fNode.WriteAttr("a", B_RAW_TYPE, 0, "abcdef", 6);
    // A write ends the attribute after its last byte: "abcdef" with "XY" at offset 2 becomes
    // "abXY", 4 bytes long, and "ef" is gone.
    EXPECT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, 2, "XY", 2), 2);
    char read[8] = "";
    EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 0, read, sizeof(read)), 4);
    EXPECT_EQ(std::string(read, 4), "abXY");
    // Offset 3 of 4 leaves one byte to read. An offset past the end, such as 9, reads 0 bytes and
    // is not an error.
    EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 3, read, sizeof(read)), 1);
    EXPECT_EQ(read[0], 'Y');
    EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 9, read, sizeof(read)), 0);
    // Past the end of a new attribute the gap is zeros.
    EXPECT_EQ(fNode.WriteAttr("b", B_RAW_TYPE, 2, "z", 1), 1);
    EXPECT_EQ(fNode.ReadAttr("b", B_RAW_TYPE, 0, read, sizeof(read)), 3);
    EXPECT_EQ(std::string(read, 3), std::string("\0\0z", 3));
}

TEST_F(NodeTest, StringsRemovalAndRenaming) {
    BString written("Grüße");
    EXPECT_EQ(fNode.WriteAttrString("greeting", &written), B_OK);
    BString read;
    EXPECT_EQ(fNode.ReadAttrString("greeting", &read), B_OK);
    EXPECT_EQ(read, written);
    EXPECT_EQ(fNode.RenameAttr("greeting", "hello"), B_OK);
    attr_info info;
    EXPECT_EQ(fNode.GetAttrInfo("greeting", &info), B_ENTRY_NOT_FOUND);
    ASSERT_EQ(fNode.GetAttrInfo("hello", &info), B_OK);
    // Renaming carries the type along with the value.
    EXPECT_EQ(info.type, static_cast<uint32>(B_STRING_TYPE));
    EXPECT_EQ(fNode.RemoveAttr("hello"), B_OK);
    EXPECT_EQ(fNode.RemoveAttr("hello"), B_ENTRY_NOT_FOUND);
    char buffer[4];
    EXPECT_EQ(fNode.ReadAttr("hello", B_STRING_TYPE, 0, buffer, sizeof(buffer)), B_ENTRY_NOT_FOUND);
    char name[B_ATTR_NAME_LENGTH];
    // The renamed attribute was the only one, so the list is empty after its removal.
    EXPECT_EQ(fNode.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
}

TEST_F(NodeTest, AnAttributeAnotherProgramWroteIsRaw) {
    // On disk the attribute has the prefix "user.", which BNode leaves out of its names. It was
    // written without a type, so BNode reports raw data; 9 is the length of the text without a
    // terminator.
    ASSERT_EQ(setxattr((fDir / "file").c_str(), "user.xdg.origin.url", "https://x", 9, 0), 0);
    attr_info info;
    ASSERT_EQ(fNode.GetAttrInfo("xdg.origin.url", &info), B_OK);
    EXPECT_EQ(info.type, static_cast<uint32>(B_RAW_TYPE));
    EXPECT_EQ(info.size, 9);
}

TEST_F(NodeTest, WithoutAttributesTheFileSystemSaysNotSupported) {
    // procfs keeps no user attributes.
    BNode node("/proc/self/status");
    ASSERT_EQ(node.InitCheck(), B_OK);
    char buffer[4];
    attr_info info;
    EXPECT_EQ(node.WriteAttr("a", B_RAW_TYPE, 0, "x", 1), B_NOT_SUPPORTED);
    EXPECT_EQ(node.ReadAttr("a", B_RAW_TYPE, 0, buffer, sizeof(buffer)), B_NOT_SUPPORTED);
    EXPECT_EQ(node.GetAttrInfo("a", &info), B_NOT_SUPPORTED);
    EXPECT_EQ(node.RemoveAttr("a"), B_NOT_SUPPORTED);
    char name[B_ATTR_NAME_LENGTH];
    // Listing does not report the missing support. It looks the same as the end of an empty list.
    EXPECT_EQ(node.GetNextAttrName(name), B_ENTRY_NOT_FOUND);
}

TEST_F(NodeTest, BadRequestsAreRefused) {
    BNode none;
    EXPECT_EQ(none.InitCheck(), B_NO_INIT);
    EXPECT_EQ(none.WriteAttr("a", B_RAW_TYPE, 0, "x", 1), B_NO_INIT);
    EXPECT_EQ(fNode.WriteAttr(nullptr, B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
    EXPECT_EQ(fNode.WriteAttr("", B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
    // 300 characters exceed the longest attribute name allowed.
    EXPECT_EQ(fNode.WriteAttr(std::string(300, 'n').c_str(), B_RAW_TYPE, 0, "x", 1),
        B_NAME_TOO_LONG);
    EXPECT_EQ(fNode.WriteAttr("a", B_RAW_TYPE, -1, "x", 1), B_BAD_VALUE);
    EXPECT_EQ(fNode.ReadAttr("a", B_RAW_TYPE, 0, nullptr, 4), B_BAD_VALUE);
    // A constructor cannot return a status, so the failure is kept for InitCheck.
    EXPECT_EQ(BNode((fDir / "missing").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST_F(NodeTest, ALockIsTheNodesAlone) {
    BNode other((fDir / "file").c_str());
    EXPECT_EQ(fNode.Lock(), B_OK);
    // The lock belongs to one node object, and a second one on the same file is refused at once
    // instead of waiting.
    EXPECT_EQ(other.Lock(), B_BUSY);
    EXPECT_EQ(fNode.Unlock(), B_OK);
    EXPECT_EQ(other.Lock(), B_OK);
    // Equality compares the file behind the nodes, so separately opened nodes and copies are
    // equal, while the directory's node is not.
    EXPECT_TRUE(other == fNode);
    BNode copy(fNode);
    EXPECT_TRUE(copy == fNode);
    EXPECT_FALSE(BNode(fDir.WithSeparator().c_str()) == fNode);
}

TEST_F(NodeTest, StatableReportsAndChangesTheNode) {
    EXPECT_TRUE(fNode.IsFile());
    EXPECT_FALSE(fNode.IsDirectory());
    off_t size = 0;
    EXPECT_EQ(fNode.GetSize(&size), B_OK);
    // The fixture wrote "data", which is 4 bytes.
    EXPECT_EQ(size, 4);
    EXPECT_EQ(fNode.SetPermissions(0640), B_OK);
    mode_t permissions = 0;
    EXPECT_EQ(fNode.GetPermissions(&permissions), B_OK);
    EXPECT_EQ(permissions, 0640u);
    EXPECT_EQ(fNode.SetModificationTime(1000000000), B_OK);
    time_t when = 0;
    EXPECT_EQ(fNode.GetModificationTime(&when), B_OK);
    EXPECT_EQ(when, 1000000000);
    // The entry sees the same node and changes it by its path.
    BEntry entry((fDir / "file").c_str());
    EXPECT_EQ(entry.SetAccessTime(2000000000), B_OK);
    EXPECT_EQ(fNode.GetAccessTime(&when), B_OK);
    EXPECT_EQ(when, 2000000000);
    node_ref fromNode;
    node_ref fromEntry;
    EXPECT_EQ(fNode.GetNodeRef(&fromNode), B_OK);
    EXPECT_EQ(entry.GetNodeRef(&fromEntry), B_OK);
    EXPECT_EQ(fromNode, fromEntry);
    EXPECT_EQ(fNode.SetCreationTime(0), B_NOT_SUPPORTED);
    // Where the file system keeps a birth time, the file was born in this test's run.
    time_t created = 0;
    // Some file systems keep no birth time, and then this part is passed over. The lower bound
    // rules out a zero or otherwise unset time.
    if (fNode.GetCreationTime(&created) == B_OK) {
        EXPECT_GT(created, 1600000000);
        // Read precisely: a file system may stamp from a finer clock than time()'s coarse one.
        EXPECT_LE(created,
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    }
    BFile file((fDir / "file").c_str(), B_READ_ONLY);
    EXPECT_EQ(file.GetSize(&size), B_OK);
    EXPECT_EQ(size, 4);
    EXPECT_TRUE(file.IsFile());
}

}  // namespace
