/*
 * Checks how TComponent holds its names, properties and children, hands generation to its code
 * generator, and turns property text into changes on a BView. Edits flow from a property name and
 * value to the view's frame, resizing mode or flags; FrameMovedComponent goes the other way and
 * writes the view's frame into the property list. The component does not own its children, and its
 * generator and property list are released by the concrete class, which PlainComponent stands for
 * here.
 */
#include "TempDir.h"

#include <CodeGenerator.h>
#include <Component.h>
#include <ComponentList.h>
#include <FileRW.h>
#include <InterfaceDefs.h>
#include <PropertyList.h>
#include <View.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Deletes what a concrete component owns, and records that it went.
class PlainComponent : public TComponent {
public:
    PlainComponent(const char* name, const char* className, int* destroyed = nullptr)
        : TComponent(name, className), fDestroyed(destroyed) {}
    // Frees a generator that a test assigned to fCodeGenerator, so the test must create it with
    // new and not delete it. Most tests assign none, and deleting null does nothing.
    ~PlainComponent() override {
        delete fCodeGenerator;
        delete fPropertyList;
        if (fDestroyed != nullptr)
            ++*fDestroyed;
    }

    int* fDestroyed;
};

// Keeps the arguments of every GenerateAll call.
class RecordingGenerator : public TCodeGenerator {
public:
    // The text and the files are kept as pointers, so a test can check that the very same objects
    // were passed on. The name is copied, which needs it to be non-null, and is compared by
    // content.
    struct Call {
        char* text;
        std::string name;
        TFileRW* header;
        TFileRW* source;
    };

    RecordingGenerator() : TCodeGenerator(false) {}
    void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source) override {
        fCalls.push_back({text, name, header, source});
    }

    std::vector<Call> fCalls;
};

// Compares edge by edge, so a failure names the edge that is off, and allows for float rounding.
void ExpectFrame(BView& view, BRect expected) {
    BRect frame = view.Frame();
    EXPECT_FLOAT_EQ(frame.left, expected.left);
    EXPECT_FLOAT_EQ(frame.top, expected.top);
    EXPECT_FLOAT_EQ(frame.right, expected.right);
    EXPECT_FLOAT_EQ(frame.bottom, expected.bottom);
}

TEST(ComponentTest, StartsWithEmptyListsAndNoLinks) {
    PlainComponent component("Volume", "TVolume");
    EXPECT_EQ(component.fName, "Volume");
    EXPECT_EQ(component.fClassName, "TVolume");
    EXPECT_EQ(component.fParent, nullptr);
    EXPECT_EQ(component.fCodeGenerator, nullptr);
    EXPECT_EQ(component.fView, nullptr);
    ASSERT_NE(component.fPropertyList, nullptr);
    EXPECT_TRUE(component.fPropertyList->fProperties.empty());
    ASSERT_NE(component.fChildren, nullptr);
    EXPECT_EQ(component.fChildren->NextComponent(true), nullptr);
}

TEST(ComponentTest, DestroyingParentLeavesChildrenAlive) {
    int childrenDestroyed = 0;
    auto child = std::make_unique<PlainComponent>("Knob", "TKnob", &childrenDestroyed);
    auto parent = std::make_unique<PlainComponent>("Panel", "TPanel");

    testing::internal::CaptureStdout();
    // Adding a child fills the parent's list but leaves the child's fParent null. Unlike a
    // TComponentList destroyed by itself, the parent does not take the child over, so the child
    // needs an owner of its own.
    parent->AddChild(child.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "TCOmponent::AddChild\nTCOmponent::AddChild After\n");
    char name[] = "Knob";
    EXPECT_EQ(parent->fChildren->GetComponent(name), child.get());
    EXPECT_EQ(child->fParent, nullptr);

    testing::internal::CaptureStdout();
    parent.reset();
    // The derived destructor deletes the property list before the base destructor prints, which
    // fixes the order of these lines.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "TPropertyList destructor\nTComponent destructor\n");
    EXPECT_EQ(childrenDestroyed, 0);
    child.reset();
    EXPECT_EQ(childrenDestroyed, 1);
}

TEST(ComponentTest, StandardPropertiesReplaceOnlyExactNames) {
    struct Case {
        const char* name;
        const char* expectedName;
        const char* expectedClassName;
    };
    const Case cases[] = {
        {"Name", "Edited", "TVolume"},
        {"ClassName", "Volume", "Edited"},
        {"name", "Volume", "TVolume"},
        {"Label", "Volume", "TVolume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainComponent component("Volume", "TVolume");
        // The setter takes a writable char*, so the literal is copied into a string first.
        std::string name = c.name;
        char value[] = "Edited";
        component.SetStandardProperties(name.data(), value);
        EXPECT_EQ(component.fName, c.expectedName);
        EXPECT_EQ(component.fClassName, c.expectedClassName);
    }
}

class GenerateTest : public testing::Test {
protected:
    // Declared first, because both file paths below are built from it.
    TempDir fDir;
    TFileRW fHeader{(fDir / "Panel.h").c_str()};
    TFileRW fSource{(fDir / "Panel.cpp").c_str()};
    PlainComponent fComponent{"Volume", "TVolume"};
};

TEST_F(GenerateTest, WithoutGeneratorOnlyTraces) {
    char text[] = "Panel";
    testing::internal::CaptureStdout();
    fComponent.Generate(text, &fHeader, &fSource);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Inside TComponent::Generate \n");
}

TEST_F(GenerateTest, HandsTextCurrentNameAndFilesToGenerator) {
    auto* generator = new RecordingGenerator();
    fComponent.fCodeGenerator = generator;
    char field[] = "Name";
    char newName[] = "Balance";
    // Renames the component after construction, so the "Balance" expected below shows that
    // Generate passes the name as it is at the time of the call.
    fComponent.SetStandardProperties(field, newName);

    char text[] = "Panel";
    testing::internal::CaptureStdout();
    fComponent.Generate(text, &fHeader, &fSource);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "Inside TComponent::Generate \n"
        "TComponent::Generate Call To GenerateAll\n"
        "TComponent::Generate End Of Call To GenerateAll\n");
    ASSERT_EQ(generator->fCalls.size(), 1u);
    const RecordingGenerator::Call& call = generator->fCalls[0];
    // Compares addresses, not characters: the text must reach the generator as the caller's own
    // buffer.
    EXPECT_EQ(call.text, text);
    EXPECT_EQ(call.name, "Balance");
    EXPECT_EQ(call.header, &fHeader);
    EXPECT_EQ(call.source, &fSource);
}

class SetOperationsTest : public testing::Test {
protected:
    // Left 10, top 20, right 110, bottom 40, in no window.
    BView fView{BRect(10, 20, 110, 40), "view", B_FOLLOW_ALL, B_WILL_DRAW};
    PlainComponent fComponent{"Volume", "TVolume"};

    // Taking the strings by value gives the setters writable buffers that last for the call.
    void SetFrame(std::string name, std::string value) {
        fComponent.SetFrameProperties(name.data(), value.data(), &fView);
    }
    void SetSizing(std::string name, std::string value) {
        fComponent.SetSizingProperties(name.data(), value.data(), &fView);
    }
    void SetFlags(std::string name, std::string value) {
        fComponent.SetFlagsProperties(name.data(), value.data(), &fView);
    }
};

// An edge edit changes position and size together where it has to: Top = 5 moves the view up by 15
// and makes it 15 taller, so the bottom stays at 40. Text that is not a number counts as 0, and
// names in another case or of other properties change nothing.
TEST_F(SetOperationsTest, EdgeEditMovesOneEdgeAndKeepsTheOpposite) {
    struct Case {
        const char* name;
        const char* value;
        BRect expected;
    };
    const Case cases[] = {
        {"Top", "5", BRect(10, 5, 110, 40)},
        {"Left", "30.5", BRect(30.5, 20, 110, 40)},
        {"Right", "200", BRect(10, 20, 200, 40)},
        {"Bottom", "100", BRect(10, 20, 110, 100)},
        {"Top", "not a number", BRect(10, 0, 110, 40)},
        {"top", "5", BRect(10, 20, 110, 40)},
        {"Label", "5", BRect(10, 20, 110, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        // The rows share one view, so it goes back to its starting frame first: left 10 plus width
        // 100 gives right 110, and top 20 plus height 20 gives bottom 40.
        fView.MoveTo(10, 20);
        fView.ResizeTo(100, 20);
        SetFrame(c.name, c.value);
        ExpectFrame(fView, c.expected);
    }
}

TEST_F(SetOperationsTest, TopEditGivesPositionAndSize) {
    SetFrame("Top", "5");
    EXPECT_FLOAT_EQ(fView.Frame().left, 10);
    EXPECT_FLOAT_EQ(fView.Frame().top, 5);
    EXPECT_FLOAT_EQ(fView.Bounds().Width(), 100);
    // The bottom stays at 40 while the top goes to 5, so the height is 35.
    EXPECT_FLOAT_EQ(fView.Bounds().Height(), 35);
}

TEST_F(SetOperationsTest, ResizingModeIsOrOfWholeNames) {
    struct Case {
        const char* value;
        uint32 expected;
    };
    // Names are split at the bar, trimmed of spaces and tabs, and matched whole. B_FOLLOW_LEFT
    // alone gives 0x0202 and B_FOLLOW_TOP adds 0x1010, hence 0x1212 in either order.
    // B_FOLLOW_LEFT_RIGHT must not be taken for B_FOLLOW_LEFT, and an unknown name adds nothing
    // while the known ones beside it still count.
    const Case cases[] = {
        {"B_FOLLOW_LEFT | B_FOLLOW_TOP", 0x1212},
        {"B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER", 0x5555},
        {"B_FOLLOW_LEFT_RIGHT", 0x0204},
        {"B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM", 0x1234},
        {"B_FOLLOW_RIGHT|B_FOLLOW_BOTTOM", 0x3434},
        {"  B_FOLLOW_TOP\t|B_FOLLOW_LEFT  ", 0x1212},
        {"B_FOLLOW_LEFT | B_FOLLOW_SIDEWAYS", 0x0202},
        {"b_follow_left", 0},
        {"B_FOLLOW_LEFTISH", 0},
        {"", 0},
        {"nothing known", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts from a mode that is not 0, so a result of 0 shows that text without known names
        // clears the mode rather than leaving it alone.
        fView.SetResizingMode(B_FOLLOW_ALL);
        SetSizing("ResizingMode", c.value);
        EXPECT_EQ(fView.ResizingMode(), c.expected);
    }
}

TEST_F(SetOperationsTest, OtherNamesLeaveModeAndFlags) {
    fView.SetResizingMode(B_FOLLOW_ALL);
    SetSizing("Flags", "B_FOLLOW_LEFT");
    SetSizing("resizingmode", "B_FOLLOW_LEFT");
    EXPECT_EQ(fView.ResizingMode(), B_FOLLOW_ALL);

    SetFlags("ResizingMode", "B_NAVIGABLE");
    SetFlags("flags", "B_NAVIGABLE");
    EXPECT_EQ(fView.Flags(), B_WILL_DRAW);
}

// The frame events stay on whatever the text says: the edge properties follow the view by them.
TEST_F(SetOperationsTest, FlagsAreOrOfWholeNamesWithFrameEventsAlwaysOn) {
    struct Case {
        const char* value;
        uint32 expected;
    };
    // B_FRAME_EVENTS is 0x04000000 and is added to each result. B_WILL_DRAW brings 0x20000000 and
    // B_NAVIGABLE 0x02000000, which together make 0x26000000. B_PULSE_NEEDED and B_NAVIGABLE_JUMP
    // add nothing here, though the platform defines both.
    const Case cases[] = {
        {"B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS", 0x26000000},
        {"B_WILL_DRAW | B_NAVIGABLE", 0x26000000},
        {"B_NAVIGABLE", 0x06000000},
        {"B_FRAME_EVENTS", 0x04000000},
        {"B_NAVIGABLE_JUMP", 0x04000000},
        {"B_PULSE_NEEDED | B_WILL_DRAW", 0x24000000},
        {"", 0x04000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A flag that no row expects, so the comparison also shows that the text replaces the old
        // flags instead of adding to them.
        fView.SetFlags(B_FULL_UPDATE_ON_RESIZE);
        SetFlags("Flags", c.value);
        EXPECT_EQ(fView.Flags(), c.expected);
    }
}

TEST_F(SetOperationsTest, FrameTrackingWritesEdgesWithSixDecimals) {
    // Old values under the four names, so the checks below show that tracking overwrites them.
    for (const char* edge : {"Top", "Left", "Right", "Bottom"})
        fComponent.fPropertyList->AddProperty(edge, "stale");
    // Moving keeps the size of 100 by 20, so the right edge becomes 110.5 and the bottom 40.25.
    // These fractions are exact in binary, so the six decimals have no rounding in them.
    fView.MoveTo(10.5, 20.25);

    testing::internal::CaptureStdout();
    fComponent.FrameMovedComponent(&fView);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(), "TComponent::FrameMovedComponent for : Volume\n");
    TPropertyList& properties = *fComponent.fPropertyList;
    EXPECT_EQ(properties.GetPropertyValue("Top"), "20.250000");
    EXPECT_EQ(properties.GetPropertyValue("Left"), "10.500000");
    EXPECT_EQ(properties.GetPropertyValue("Right"), "110.500000");
    EXPECT_EQ(properties.GetPropertyValue("Bottom"), "40.250000");
}

}  // namespace
