/*
 * Archives an object into a message and makes it again from its class name. instantiate_object
 * looks up the class's static Instantiate by that name, which validates the message before it
 * calls the constructor that reads the fields back.
 */
#include <AppDefs.h>
#include <Archivable.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cerrno>

// Outside any unnamed namespace, so that instantiate_object can find its Instantiate.
class TArchivedPoint : public BArchivable {
public:
    TArchivedPoint(int32 x, int32 y) : fX(x), fY(y) {}
    explicit TArchivedPoint(BMessage* from) : BArchivable(from) {
        from->FindInt32("x", &fX);
        from->FindInt32("y", &fY);
    }

    // The base class goes first and stores the class name. Each later step runs only if the one
    // before succeeded, so the first error is the one returned.
    status_t Archive(BMessage* into, bool deep = true) const override {
        status_t status = BArchivable::Archive(into, deep);
        if (status == B_OK)
            status = into->AddInt32("x", fX);
        if (status == B_OK)
            status = into->AddInt32("y", fY);
        return status;
    }
    static BArchivable* Instantiate(BMessage* from);

    int32 fX;
    int32 fY;
};

// Out of line, as in a program's source, so that the program exports it.
BArchivable* TArchivedPoint::Instantiate(BMessage* from) {
    // An archive of another class yields null instead of a half-filled point.
    return validate_instantiation(from, "TArchivedPoint") ? new TArchivedPoint(from) : nullptr;
}

namespace {

TEST(ArchivableTest, AnArchivedObjectIsMadeAgain) {
    BMessage archive(B_ARCHIVED_OBJECT);
    ASSERT_EQ(TArchivedPoint(3, -4).Archive(&archive), B_OK);
    const char* name = nullptr;
    ASSERT_EQ(archive.FindString("class", &name), B_OK);
    EXPECT_STREQ(name, "TArchivedPoint");
    EXPECT_NE(find_instantiation_func("TArchivedPoint"), nullptr);
    // The new object belongs to the caller, here the smart pointer.
    std::unique_ptr<BArchivable> made(instantiate_object(&archive));
    auto* point = dynamic_cast<TArchivedPoint*>(made.get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->fX, 3);
    EXPECT_EQ(point->fY, -4);
}

TEST(ArchivableTest, AnArchiveOfAnUnknownClassMakesNothing) {
    struct Case {
        const char* className;
    } cases[] = {{"TNoSuchClass"}, {"std::vector<int>"}, {""}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.className);
        BMessage archive(B_ARCHIVED_OBJECT);
        archive.AddString("class", test.className);
        // Cleared in each round, so an error left by the previous case cannot pass for this one's.
        errno = 0;
        EXPECT_EQ(instantiate_object(&archive), nullptr);
        EXPECT_EQ(errno, B_BAD_VALUE);
    }
    BMessage other(B_ARCHIVED_OBJECT);
    other.AddString("class", "TOther");
    EXPECT_FALSE(validate_instantiation(&other, "TArchivedPoint"));
    // Read right after the failed validation, before another call can change it.
    EXPECT_EQ(errno, B_MISMATCHED_VALUES);
    EXPECT_EQ(TArchivedPoint::Instantiate(&other), nullptr);
    EXPECT_EQ(BArchivable().Archive(nullptr), B_BAD_VALUE);
}

}  // namespace
