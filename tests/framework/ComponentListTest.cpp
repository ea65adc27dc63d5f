/*
 * Checks that TComponentList keeps two views of its components: a walk in the order they were
 * added, and a lookup by name that also decides which components the list destroys. Components
 * that record their names on destruction show what the list owned and in which order it let go.
 * The walk position lives in the list, so NextComponent(true) must start a walk before
 * NextComponent(false) continues it.
 */
#include <Component.h>
#include <ComponentList.h>
#include <PropertyList.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A component that, like a concrete one, deletes its property list, and that records its end.
class RecordedComponent : public TComponent {
public:
    RecordedComponent(const char* name, std::vector<std::string>* destroyed)
        : TComponent(name, "TRecorded"), fDestroyed(destroyed) {}
    // Runs before the base destructor, so fName is still valid here. The vector belongs to the
    // fixture and must outlive the component.
    ~RecordedComponent() override {
        delete fPropertyList;
        fDestroyed->push_back(fName);
    }

    std::vector<std::string>* fDestroyed;
};

class ComponentListTest : public testing::Test {
protected:
    // The caller owns the result until it is added to a list; a component that a list no longer
    // owns has to be deleted by the test.
    RecordedComponent* Make(const char* name) { return new RecordedComponent(name, &fDestroyed); }

    // The components NextComponent walks, from first true to the first NULL.
    static std::vector<TComponent*> Walk(TComponentList& list) {
        // Moves the list's own position, so a walk already under way in the same list is lost.
        std::vector<TComponent*> walked;
        for (TComponent* c = list.NextComponent(true); c != nullptr; c = list.NextComponent(false))
            walked.push_back(c);
        return walked;
    }

    std::vector<std::string> fDestroyed;
};

TEST_F(ComponentListTest, EmptyListWalksNothing) {
    TComponentList list;
    EXPECT_EQ(list.NextComponent(true), nullptr);
    EXPECT_EQ(list.NextComponent(false), nullptr);
    char name[] = "Volume";
    EXPECT_EQ(list.GetComponent(name), nullptr);
}

TEST_F(ComponentListTest, WalkFollowsOrderAddedAndStaysAtEnd) {
    TComponentList list;
    TComponent* zeta = Make("Zeta");
    TComponent* alpha = Make("Alpha");
    TComponent* mid = Make("Mid");
    list.AddComponent(zeta);
    list.AddComponent(alpha);
    list.AddComponent(mid);

    EXPECT_EQ(Walk(list), (std::vector<TComponent*>{zeta, alpha, mid}));
    EXPECT_EQ(list.NextComponent(false), nullptr);
    EXPECT_EQ(list.NextComponent(false), nullptr);
    // A new walk starts over.
    EXPECT_EQ(list.NextComponent(true), zeta);
    EXPECT_EQ(list.NextComponent(false), alpha);
}

TEST_F(ComponentListTest, GetComponentComparesNamesExactly) {
    TComponentList list;
    TComponent* volume = Make("Volume");
    list.AddComponent(volume);

    char exact[] = "Volume";
    char lower[] = "volume";
    char prefix[] = "Vol";
    EXPECT_EQ(list.GetComponent(exact), volume);
    EXPECT_EQ(list.GetComponent(lower), nullptr);
    EXPECT_EQ(list.GetComponent(prefix), nullptr);
}

// The names are added out of alphabetical order, so the expected result can't be mistaken for the
// order of the walk.
TEST_F(ComponentListTest, DestroysItsComponentsInNameOrder) {
    {
        TComponentList list;
        list.AddComponent(Make("Zeta"));
        list.AddComponent(Make("Alpha"));
        list.AddComponent(Make("Mid"));
    }
    EXPECT_EQ(fDestroyed, (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
}

TEST_F(ComponentListTest, SecondComponentUnderOneNameTakesTheEntryButBothAreWalked) {
    TComponent* first = Make("Volume");
    TComponent* second = Make("Volume");
    {
        TComponentList list;
        list.AddComponent(first);
        list.AddComponent(second);

        char name[] = "Volume";
        EXPECT_EQ(list.GetComponent(name), second);
        EXPECT_EQ(Walk(list), (std::vector<TComponent*>{first, second}));
    }
    // Both components are called Volume, so the count, not the name, shows that the list destroyed
    // one of the two.
    ASSERT_EQ(fDestroyed.size(), 1u);
    // The list no longer owns the replaced component.
    fDestroyed.clear();
    // Deleted after the list is gone, because the list's walk still returned this pointer while it
    // lived.
    delete first;
    EXPECT_EQ(fDestroyed, std::vector<std::string>{"Volume"});
}

TEST_F(ComponentListTest, AddByNamesCreatesPlainComponent) {
    auto list = std::make_unique<TComponentList>();
    list->AddComponent(std::string("Panel"), std::string("TPanel"));

    char name[] = "Panel";
    TComponent* panel = list->GetComponent(name);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fName, "Panel");
    EXPECT_EQ(panel->fClassName, "TPanel");
    EXPECT_EQ(list->NextComponent(true), panel);
    // A plain component has no concrete destructor to release its property list.
    delete panel->fPropertyList;
    panel->fPropertyList = nullptr;

    // The capture starts after the property list is deleted, so only the component's own
    // destructor line is expected.
    testing::internal::CaptureStdout();
    list.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TComponent destructor\n");
}

}  // namespace
