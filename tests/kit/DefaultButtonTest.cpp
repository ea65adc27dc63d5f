// A window's default button: one at most, Enter presses it unless another button has the focus,
// and a focused text control sends its own message first.
#include "WindowProbes.h"

#include <Button.h>
#include <CheckBox.h>
#include <TextControl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : uint32 {
    kOk = 'okay',
    kOther = 'othr',
    kText = 'text',
    kBox = 'chck',
};

// A window with OK (the default), Other, a text control and a check box.
class DefaultButtonTest : public DesktopTest {
protected:
    // The default button is chosen before it is attached, so the window has to take it over in
    // AddChild. Showing comes last, once the views are in place.
    void SetUp() override {
        DesktopTest::SetUp();
        fWindow = new ProbeWindow(BRect(0, 0, 300, 200));
        fOk = new BButton(BRect(200, 150, 280, 150), "ok", "OK", new BMessage(kOk));
        fOk->MakeDefault(true);
        fWindow->AddChild(fOk);
        fWindow->AddChild(new BButton(BRect(100, 150, 180, 150), "other", "Other",
            new BMessage(kOther)));
        fWindow->AddChild(new BTextControl(BRect(10, 10, 200, 10), "text", nullptr, "Speed",
            new BMessage(kText)));
        fWindow->AddChild(new BCheckBox(BRect(10, 40, 200, 55), "box", "Box", new BMessage(kBox)));
        fMessenger = Shown(fWindow);
    }
    // The window is quit while the desktop fixture is still up, the reverse of the order in SetUp.
    void TearDown() override {
        QuitWindow(fMessenger);
        DesktopTest::TearDown();
    }

    // Enter with the named view focused (none: NULL); the codes the window got.
    std::vector<uint32> EnterWithFocusOn(const char* name) {
        {
            // The focus is set under a lock that ends with this block, since the window's thread
            // needs the window free to handle the key.
            const WindowLock locked(fMessenger);
            if (name != nullptr)
                locked->FindView(name)->MakeFocus(true);
        }
        EXPECT_EQ(desktop.PressKey("\n"), B_OK);
        // Buttons and controls send to this same window, so the wait must include messages it
        // posts while handling Enter.
        WaitIdle(fMessenger);
        const WindowLock locked(fMessenger);
        std::vector<uint32> codes;
        for (const BMessage& message : fWindow->messages)
            codes.push_back(message.what);
        return codes;
    }

    ProbeWindow* fWindow = nullptr;
    BButton* fOk = nullptr;
    BMessenger fMessenger;
};

TEST_F(DefaultButtonTest, MadeDefaultBeforeAttachingItBecomesTheWindowsOne) {
    const WindowLock locked(fMessenger);
    EXPECT_EQ(locked->DefaultButton(), fOk);
    EXPECT_TRUE(fOk->IsDefault());
}

TEST_F(DefaultButtonTest, EnterPressesItWithNoFocus) {
    EXPECT_EQ(EnterWithFocusOn(nullptr), (std::vector<uint32>{kOk}));
}

// A check box would act on Enter itself if there were no default button, as a later test shows, so
// the default button takes precedence over it.
TEST_F(DefaultButtonTest, EnterPressesItRatherThanAFocusedCheckBox) {
    EXPECT_EQ(EnterWithFocusOn("box"), (std::vector<uint32>{kOk}));
}

TEST_F(DefaultButtonTest, AFocusedButtonTakesEnterItself) {
    EXPECT_EQ(EnterWithFocusOn("other"), (std::vector<uint32>{kOther}));
}

// The order of the codes is the point: the text's message has to arrive before OK's, so that OK's
// handler sees the text already reported.
TEST_F(DefaultButtonTest, AFocusedTextControlSendsItsMessageFirst) {
    EXPECT_EQ(EnterWithFocusOn("text"), (std::vector<uint32>{kText, kOk}));
}

TEST_F(DefaultButtonTest, AnotherDefaultReplacesItAndNoneLeavesEnterToTheFocus) {
    {
        const WindowLock locked(fMessenger);
        // FindView() returns a plain view, and MakeDefault() belongs to buttons, hence the cast.
        auto* other = dynamic_cast<BButton*>(locked->FindView("other"));
        other->MakeDefault(true);
        EXPECT_FALSE(fOk->IsDefault());
        EXPECT_EQ(locked->DefaultButton(), other);
        // Withdrawing the default does not bring the earlier one back. The window is left with
        // none, and Enter then falls to the focused check box.
        other->MakeDefault(false);
        EXPECT_EQ(locked->DefaultButton(), nullptr);
    }
    EXPECT_EQ(EnterWithFocusOn("box"), (std::vector<uint32>{kBox}));
}

TEST_F(DefaultButtonTest, ADisabledOrRemovedDefaultButtonIsNotPressed) {
    {
        const WindowLock locked(fMessenger);
        fOk->SetEnabled(false);
    }
    EXPECT_EQ(EnterWithFocusOn("box"), (std::vector<uint32>{kBox}));
    {
        const WindowLock locked(fMessenger);
        // Removing the button must also clear the window's pointer to it. Ownership returns to the
        // test with the removal, so the button is deleted here.
        locked->RemoveChild(fOk);
        EXPECT_EQ(locked->DefaultButton(), nullptr);
        delete fOk;
    }
}

}  // namespace
