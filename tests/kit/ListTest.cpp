/*
 * Checks how BList edits, sorts, compares and visits its items, which are plain pointers. The
 * fixture fills a list with the addresses of five chars, so the order after an edit can be read
 * back as a string and compared with the expected letters. The editing cases each work on a copy
 * of that list, so they don't depend on one another.
 */
#include <List.h>
#include <String.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The list's items as the characters they point to.
std::string Letters(const BList& list) {
    std::string letters;
    for (int32 i = 0; i < list.CountItems(); i++)
        letters += *static_cast<char*>(list.ItemAt(i));
    return letters;
}

class ListTest : public testing::Test {
protected:
    void SetUp() override {
        for (char& c : fLetters)
            fList.AddItem(&c);
    }

    // The list stores addresses into this array, so it must outlive every read of the items.
    char fLetters[5] = {'a', 'b', 'c', 'd', 'e'};
    BList fList;
};

TEST_F(ListTest, EditsKeepTheOrderTheyPromise) {
    char x = 'x';
    // An index for a move is the place after the item is taken out: moving 0 to 3 turns "abcde"
    // into "bcde", then "bcdae". A range that runs past the end is cut to what is there, so
    // removing 9 from index 3 takes only d and e.
    struct Case {
        const char* what;
        std::function<bool(BList&)> edit;
        bool result;
        const char* expected;
    } cases[] = {
        {"add at an index", [&](BList& l) { return l.AddItem(&x, 2); }, true, "abxcde"},
        {"add past the end", [&](BList& l) { return l.AddItem(&x, 6); }, false, "abcde"},
        {"remove a range", [](BList& l) { return l.RemoveItems(1, 2); }, true, "ade"},
        {"remove a range past the end", [](BList& l) { return l.RemoveItems(3, 9); }, true, "abc"},
        {"remove from no index", [](BList& l) { return l.RemoveItems(5, 1); }, false, "abcde"},
        {"replace", [&](BList& l) { return l.ReplaceItem(0, &x); }, true, "xbcde"},
        {"swap", [](BList& l) { return l.SwapItems(0, 4); }, true, "ebcda"},
        {"move forward", [](BList& l) { return l.MoveItem(0, 3); }, true, "bcdae"},
        {"move back", [](BList& l) { return l.MoveItem(4, 1); }, true, "aebcd"},
        {"move out of range", [](BList& l) { return l.MoveItem(0, 5); }, false, "abcde"},
        {"add a list to itself", [](BList& l) { return l.AddList(&l, 1); }, true, "aabcdebcde"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BList list(fList);
        EXPECT_EQ(test.edit(list), test.result);
        EXPECT_EQ(Letters(list), test.expected);
    }
}

TEST_F(ListTest, SortHandsTheComparisonPointersToItemsAndIsStable) {
    BString one("pear"), two("Apple"), three("fig"), four("apple");
    BList strings;
    for (BString* string : {&one, &two, &three, &four})
        strings.AddItem(string);
    // The comparison gets the addresses of the list's slots, hence the extra level of pointer.
    // "Apple" and "apple" compare equal, so their order shows stability.
    strings.SortItems([](const void* a, const void* b) {
        return ICompare(*static_cast<BString* const*>(a), *static_cast<BString* const*>(b));
    });
    std::string order;
    for (int32 i = 0; i < strings.CountItems(); i++)
        order += static_cast<BString*>(strings.ItemAt(i))->String() + std::string(" ");
    EXPECT_EQ(order, "Apple apple fig pear ");
}

TEST_F(ListTest, ReadingAndVisiting) {
    EXPECT_EQ(fList.ItemAtFast(1), &fLetters[1]);
    EXPECT_EQ(static_cast<void**>(fList.Items())[4], &fLetters[4]);
    EXPECT_EQ(BList().Items(), nullptr);
    std::string visited;
    fList.DoForEach(
        [](void* item, void* seen) {
            *static_cast<std::string*>(seen) += *static_cast<char*>(item);
            // Returning true ends the visit, so d and e are not seen.
            return *static_cast<char*>(item) == 'c';
        },
        &visited);
    EXPECT_EQ(visited, "abc");
    BList copy(fList);
    EXPECT_TRUE(copy == fList);
    copy.SwapItems(0, 1);
    EXPECT_TRUE(copy != fList);
}

}  // namespace
