// A component on the view-component base does at design time what the builder needs and
// nothing the live control would: it takes the host's edits, keeps the builder's clicks and keys
// from the control, follows its frame, and cleans up after itself.
#include <ShownWindow.h>

#include <Button.h>
#include <CodeGenerator.h>
#include <Desktop.h>
#include <MessageCodes.h>
#include <TextControl.h>
#include <TextView.h>
#include <ViewComponent.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint32 kPressed = 'PRSS';

// Counts the messages the controls would send it.
class ProbeWindow : public BWindow {
public:
    ProbeWindow() : BWindow(BRect(100, 100, 399, 299), "Design", B_TITLED_WINDOW, 0) {}
    void MessageReceived(BMessage* message) override {
        if (message->what == kPressed)
            fPressed++;
        else
            BWindow::MessageReceived(message);
    }
    int32 fPressed = 0;  // guarded by the window's lock
};

// Tells when it is deleted.
class ProbeGenerator : public TCodeGenerator {
public:
    explicit ProbeGenerator(bool* deleted) : TCodeGenerator(false), fDeleted(deleted) {}
    ~ProbeGenerator() override { *fDeleted = true; }
    bool* fDeleted;
};

const TPropertyTable& ButtonTable() {
    static const TPropertyTable table = TPropertyTable::Control(
        {TPropertyEntry::Enumeration("Value", "B_CONTROL_OFF", TValueRules::ControlValues())});
    return table;
}

class ButtonComponent : public TViewComponent<BButton> {
public:
    ButtonComponent(BRect frame, bool* deleted)
        : TViewComponent(ButtonTable(), "Apply", "BButton", frame, nullptr, nullptr,
              new BMessage(kPressed)) {
        fCodeGenerator = new ProbeGenerator(deleted);
    }
};

const TPropertyTable& EntryTable() {
    static const TPropertyTable table =
        TPropertyTable::Control({TPropertyEntry::Text("Text", "typed")});
    return table;
}

// A property of its own, applied by the hook.
class EntryComponent : public TViewComponent<BTextControl> {
public:
    explicit EntryComponent(BRect frame)
        : TViewComponent(EntryTable(), "Entry", "BTextControl", frame, nullptr, nullptr, "typed",
              nullptr) {}

protected:
    void SetProperty(const std::string& name, const std::string& value) override {
        if (name == "Text")
            SetText(value.c_str());
    }
};

class ViewComponentTest : public testing::Test {
protected:
    void SetUp() override {
        WindowLock locked(fWindow);
        fWindow->AddChild(fButton);
        fWindow->AddChild(fEntry);
    }
    void TearDown() override { ResetDesktop(); }

    BPoint CentreOnScreen(BView* view) {
        WindowLock locked(fWindow);
        const BRect bounds = view->Bounds();
        return view->ConvertToScreen(BPoint(bounds.Width() / 2, bounds.Height() / 2));
    }

    BDesktop& fDesktop = BDesktop::Default();
    bool fGeneratorDeleted = false;
    ShownWindow<ProbeWindow> fWindow{new ProbeWindow()};
    // Owned by the window.
    ButtonComponent* fButton = new ButtonComponent(BRect(10, 10, 100, 34), &fGeneratorDeleted);
    EntryComponent* fEntry = new EntryComponent(BRect(10, 60, 200, 78));
};

// The palette gives a point: the view takes its preferred size there, and the edges say so.
TEST(ViewComponentSizeTest, AnEmptyFrameTakesThePreferredSize) {
    bool deleted = false;
    struct Case {
        BRect frame;
        bool preferredWidth;
    };
    for (const Case& c : {Case{BRect(40, 60, 40, 60), true}, Case{BRect(40, 60, 140, 60), false}}) {
        ButtonComponent button(c.frame, &deleted);
        float width = 0;
        float height = 0;
        button.GetPreferredSize(&width, &height);
        const BRect frame = button.Frame();
        EXPECT_GT(width, 0);
        EXPECT_FLOAT_EQ(frame.Width(), c.preferredWidth ? width : 100);
        EXPECT_FLOAT_EQ(frame.Height(), height);
        EXPECT_EQ(button.fPropertyList->GetPropertyValue("Left"), "40.000000");
        EXPECT_FLOAT_EQ(std::stof(button.fPropertyList->GetPropertyValue("Right")), frame.right);
        EXPECT_FLOAT_EQ(std::stof(button.fPropertyList->GetPropertyValue("Bottom")), frame.bottom);
    }
}

TEST_F(ViewComponentTest, AnUpdateReachesTheListTheViewAndTheComponentsOwnHook) {
    BMessage update(MSG_PROPERTY_UPDATE);
    update.AddString("Label", "Apply all");
    update.AddString("Left", "30");
    update.AddString("Value", "B_CONTROL_ON");
    update.AddString("Flags", "B_WILL_DRAW");
    update.AddInt32("Ignored", 7);
    ASSERT_EQ(BMessenger(fButton).SendMessage(&update), B_OK);
    BMessage text(MSG_PROPERTY_UPDATE);
    text.AddString("Text", "edited");
    ASSERT_EQ(BMessenger(fEntry).SendMessage(&text), B_OK);
    // The move's frame event too.
    fWindow.WaitIdle();

    WindowLock locked(fWindow);
    EXPECT_STREQ(fButton->Label(), "Apply all");
    EXPECT_EQ(fButton->Value(), B_CONTROL_ON);
    EXPECT_FLOAT_EQ(fButton->Frame().left, 30);
    EXPECT_FLOAT_EQ(fButton->Frame().right, 100);
    // The frame events stay on, so the edges keep following.
    EXPECT_EQ(fButton->Flags(), static_cast<uint32>(B_WILL_DRAW | B_FRAME_EVENTS));
    EXPECT_EQ(fButton->fPropertyList->GetPropertyValue("Label"), "Apply all");
    EXPECT_EQ(fButton->fPropertyList->GetPropertyValue("Left"), "30.000000");
    EXPECT_STREQ(fEntry->Text(), "edited");
    EXPECT_EQ(fEntry->fPropertyList->GetPropertyValue("Text"), "edited");
}

// A click selects and drags, a key goes nowhere: the button never fires, the text stays.
// The text control's press lands on its text view, which leaves it to the component.
TEST_F(ViewComponentTest, DesignTimeClicksAndKeysNeverReachTheLiveControl) {
    for (BView* view : {static_cast<BView*>(fButton), static_cast<BView*>(fEntry)}) {
        fDesktop.MoveMouse(CentreOnScreen(view));
        ASSERT_EQ(fDesktop.PressMouse(), B_OK);
        fWindow.Wait();
        EXPECT_TRUE(fDesktop.IsDragging()) << view->Name();
        ASSERT_EQ(fDesktop.ReleaseMouse(), B_OK);
        fWindow.WaitIdle();
        WindowLock locked(fWindow);
        EXPECT_TRUE(view->IsFocus()) << view->Name();
    }
    {
        WindowLock locked(fWindow);
        fButton->DessineContour(true);
        EXPECT_TRUE(fButton->IsFocus());
    }
    ASSERT_EQ(fDesktop.PressKey(" "), B_OK);
    fWindow.WaitIdle();
    {
        WindowLock locked(fWindow);
        fEntry->DessineContour(true);
    }
    ASSERT_EQ(fDesktop.PressKey("x"), B_OK);
    const char backspace[] = {B_BACKSPACE, 0};
    ASSERT_EQ(fDesktop.PressKey(backspace), B_OK);
    fWindow.WaitIdle();

    WindowLock locked(fWindow);
    EXPECT_EQ(fWindow->fPressed, 0);
    // Tab does not reach the text either.
    EXPECT_EQ(fEntry->TextView()->Flags() & B_NAVIGABLE, 0u);
    EXPECT_STREQ(fEntry->Text(), "typed");
    EXPECT_EQ(fEntry->fPropertyList->GetPropertyValue("Text"), "typed");
}

TEST_F(ViewComponentTest, ADropMovesTheViewAndTheEdgesFollow) {
    fButton->DroppedOnView(BPoint(40, 90));
    fWindow.Wait();
    WindowLock locked(fWindow);
    EXPECT_EQ(fButton->Frame().LeftTop(), BPoint(40, 90));
    EXPECT_EQ(fButton->fPropertyList->GetPropertyValue("Left"), "40.000000");
    EXPECT_EQ(fButton->fPropertyList->GetPropertyValue("Top"), "90.000000");
}

TEST_F(ViewComponentTest, TheTableJudgesAndTheComponentCleansUp) {
    {
        WindowLock locked(fWindow);
        EXPECT_EQ(fButton->PropertyTable(), &ButtonTable());
        EXPECT_NE(fButton->CheckProperty("Value", "on"), "");
        EXPECT_EQ(fButton->CheckProperty("Value", "B_CONTROL_ON"), "");
        fButton->RemoveSelf();
        delete static_cast<TComponent*>(fButton);
    }
    EXPECT_TRUE(fGeneratorDeleted);
}

}  // namespace
