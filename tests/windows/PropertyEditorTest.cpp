#include "AlertRecorder.h"
#include "ConfigHome.h"
#include "MessageFields.h"
#include "PrintRect.h"
#include "RunningApplication.h"
#include "ShownWindow.h"

#include <PropertyEditorView.h>
#include <PropertyEditorWindow.h>

#include <Button.h>
#include <Desktop.h>
#include <Handler.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Property.h>
#include <TextControl.h>
#include <Window.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

const char* const kFile = "Korvalint.prefs";
const char* const kTitle = "Standard Property Editor";

// The host's side: keeps every message it receives, in its window's thread.
class ToolHandler : public BHandler {
public:
    void MessageReceived(BMessage* message) override {
        std::lock_guard<std::mutex> lock(fLock);
        fReceived.push_back(*message);
    }
    std::vector<BMessage> Received() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fReceived;
    }

private:
    mutable std::mutex fLock;  // guards fReceived; taken by the tool window and the test
    std::vector<BMessage> fReceived;
};

// The text under `field`, or "<missing>" when the message has none.
std::string TextOf(const BMessage& message, const char* field) {
    const char* text = nullptr;
    return message.FindString(field, &text) == B_OK ? text : "<missing>";
}

class PropertyEditorTest : public ConfigHomeTest {
protected:
    void SetUp() override {
        ConfigHomeTest::SetUp();
        fToolWindow = new BWindow(BRect(600, 400, 800, 600), "Tool", B_TITLED_WINDOW, 0);
        fToolWindow->AddHandler(&fHandler);
        fToolWindow->AddHandler(&fOtherHandler);
        fToolWindow->Show();
    }
    void TearDown() override {
        // Every window ends here, before the handlers and the settings directory go.
        BLooper::QuitAllLoopers(be_app);
        ConfigHomeTest::TearDown();
    }

    // Opens an editor on a property as the host does and waits until it has taken the request.
    BMessenger Edit(const char* name, const char* value, int32 index, BHandler* handler) {
        TProperty property(name, value, 0, true);
        property.Edit(index, handler);
        BMessenger editor(property.fEditorWindow);
        EXPECT_EQ(B_OK, fDesktop.WaitUntilHandled(editor));
        return editor;
    }

    // Presses a button; the window handles the press, then the message the button sent.
    status_t Press(const BMessenger& editor, const char* button) {
        EXPECT_EQ(B_OK, fDesktop.PressButton(editor, button));
        fDesktop.WaitUntilHandled(editor);
        return fDesktop.WaitUntilHandled(editor);
    }

    std::vector<BMessage> ReceivedBy(ToolHandler& handler) {
        EXPECT_EQ(B_OK, BMessenger(&handler).WaitUntilHandled());
        return handler.Received();
    }

    BDesktop& fDesktop = BDesktop::Default();
    AlertRecorder fAlerts;
    ToolHandler fHandler;
    ToolHandler fOtherHandler;
    BWindow* fToolWindow = nullptr;  // deletes itself when it quits
};

TEST_F(PropertyEditorTest, ValidateSendsTheEditedTextAndCloses) {
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);
    {
        const WindowLock window(editor);
        EXPECT_STREQ(kTitle, window->Title());
        auto* edit = static_cast<BTextControl*>(window->FindView("edtvalue"));
        ASSERT_NE(nullptr, edit);
        EXPECT_STREQ("Label", edit->Label());
        EXPECT_STREQ("Speed", edit->Text());
    }

    ASSERT_EQ(B_OK, fDesktop.TypeText(editor, "edtvalue", "Fast"));
    EXPECT_EQ(B_BAD_PORT_ID, Press(editor, "butValidate"));

    const auto received = ReceivedBy(fHandler);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(uint32(MSG_PROPERTY_EDITED), received[0].what);
    EXPECT_EQ((std::vector<std::string>{"index", "Label"}), FieldNames(received[0]));
    int32 index = -1;
    EXPECT_EQ(B_OK, received[0].FindInt32("index", &index));
    EXPECT_EQ(7, index);
    EXPECT_EQ("Fast", TextOf(received[0], "Label"));
    EXPECT_FALSE(editor.IsValid());
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

TEST_F(PropertyEditorTest, EmptyValueIsSentBackEmpty) {
    const BMessenger editor = Edit("Message", "", 2, &fHandler);
    {
        const WindowLock window(editor);
        auto* edit = static_cast<BTextControl*>(window->FindView("edtvalue"));
        EXPECT_STREQ("", edit->Text());
    }
    Press(editor, "butValidate");

    const auto received = ReceivedBy(fHandler);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("", TextOf(received[0], "Message"));
}

TEST_F(PropertyEditorTest, CancelShowsItsAlertAndSendsNothing) {
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);
    ASSERT_EQ(B_OK, fDesktop.TypeText(editor, "edtvalue", "Fast"));
    EXPECT_EQ(B_BAD_PORT_ID, Press(editor, "butCancel"));

    EXPECT_EQ(std::vector<std::string>{"Debug Only|Canceled!"}, fAlerts.Alerts());
    EXPECT_TRUE(ReceivedBy(fHandler).empty());
    EXPECT_FALSE(editor.IsValid());
}

TEST_F(PropertyEditorTest, CloseBoxClosesSilentlyAndTheApplicationKeepsRunning) {
    RunningApplication application;
    ASSERT_EQ(B_OK, application.Sync());
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);

    ASSERT_EQ(B_OK, fDesktop.CloseWindow(editor));
    EXPECT_EQ(B_BAD_PORT_ID, fDesktop.WaitUntilHandled(editor));

    EXPECT_EQ(B_OK, application.Sync());
    EXPECT_EQ(0, application.fQuitRequests);
    EXPECT_TRUE(ReceivedBy(fHandler).empty());
    EXPECT_TRUE(fAlerts.Alerts().empty());
    BLooper::QuitAllLoopers(&application);
}

TEST_F(PropertyEditorTest, ValidateAfterTheToolWindowIsGoneIsReportedAndTheEditorGoesOn) {
    // The handler is the tool window itself, so it is deleted when the window quits.
    const BMessenger editor = Edit("Label", "Speed", 7, fToolWindow);
    fToolWindow->Lock();
    fToolWindow->Quit();

    EXPECT_EQ(B_OK, Press(editor, "butValidate"));
    EXPECT_EQ(
        std::vector<std::string>{
            "Debug Only|TPropertyEditorWindow::MessageReceived : Messenger Invalid!."},
        fAlerts.Alerts());
    EXPECT_TRUE(editor.IsValid());

    // Still answering: Cancel closes it.
    EXPECT_EQ(B_BAD_PORT_ID, Press(editor, "butCancel"));
    EXPECT_EQ(2u, fAlerts.Alerts().size());
}

struct BadRequestCase {
    const char* name;
    bool withHandler;
    bool withIndex;
    bool withString;
    const char* message;
};

TEST_F(PropertyEditorTest, IncompleteEditRequestsAreReportedAndChangeNothing) {
    const BadRequestCase cases[] = {
        {"no handler", false, true, true, "Can't find the handler in message."},
        {"no index", true, false, true, "Can't find index in message."},
        {"no string field", true, true, false,
            "Can't find the Property name and value in message."},
    };
    auto* window = new TPropertyEditorWindow(kTitle, BRect(50, 50, 150, 150), kFile);
    window->Show();
    const BMessenger editor(window);
    std::vector<std::string> expected;
    for (const auto& test : cases) {
        BMessage request(MSG_PROPERTY_EDIT);
        if (test.withHandler)
            request.AddPointer("ToolWindowHandler", &fHandler);
        if (test.withIndex)
            request.AddInt32("index", 3);
        request.AddFloat("Left", 1);
        if (test.withString)
            request.AddString("Label", "Speed");
        ASSERT_EQ(B_OK, editor.SendMessage(&request));
        ASSERT_EQ(B_OK, fDesktop.WaitUntilHandled(editor)) << test.name;
        expected.push_back(
            std::string("Debug Only|TPropertyEditorWindow::MessageReceived : ") + test.message);
        {
            const WindowLock locked(editor);
            auto* edit = static_cast<BTextControl*>(locked->FindView("edtvalue"));
            EXPECT_EQ(nullptr, edit->Label()) << test.name;
            EXPECT_STREQ("", edit->Text()) << test.name;
        }
    }
    EXPECT_EQ(expected, fAlerts.Alerts());
}

TEST_F(PropertyEditorTest, ValidateWithoutARequestHasNoHandler) {
    auto* window = new TPropertyEditorWindow(kTitle, BRect(50, 50, 150, 150), kFile);
    window->Show();
    const BMessenger editor(window);
    EXPECT_EQ(B_OK, Press(editor, "butValidate"));
    EXPECT_EQ(
        std::vector<std::string>{
            "Debug Only|TPropertyEditorWindow::MessageReceived : Messenger Invalid!."},
        fAlerts.Alerts());
}

struct ControlCase {
    const char* name;
    const char* label;
    BRect frame;  // as asked for: the controls grow to their font's height
    uint32 command;
};

TEST_F(PropertyEditorTest, FirstEditorIsLaidOutAtFixedPlacesInA100By100Window) {
    const BMessenger editor = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(editor);
        EXPECT_EQ(BRect(50, 50, 150, 150), window->Frame());
        ASSERT_EQ(1, window->CountChildren());
        auto* view = dynamic_cast<TPropertyEditorView*>(window->ChildAt(0));
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(window->Bounds(), view->Frame());
        EXPECT_STREQ("", view->Name());
        EXPECT_EQ(uint32(B_FOLLOW_ALL_SIDES), view->ResizingMode());
        EXPECT_EQ(uint32(B_WILL_DRAW | B_NAVIGABLE), view->Flags());
        EXPECT_EQ(kGray, view->ViewColor());
        EXPECT_EQ(rgb_color({219, 219, 219, 255}), view->ViewColor());

        ASSERT_EQ(3, view->CountChildren());
        EXPECT_EQ(view->fEdit, view->ChildAt(0));
        EXPECT_EQ(view->fValidate, view->ChildAt(1));
        EXPECT_EQ(view->fCancel, view->ChildAt(2));

        const BRect edit = view->fEdit->Frame();
        EXPECT_EQ(10, edit.left);
        EXPECT_EQ(10, edit.top);
        EXPECT_EQ(90, edit.right);
        EXPECT_STREQ("edtvalue", view->fEdit->Name());
        EXPECT_EQ(uint32(B_FOLLOW_LEFT_RIGHT), view->fEdit->ResizingMode());
        EXPECT_EQ(uint32(B_WILL_DRAW | B_NAVIGABLE), view->fEdit->Flags());

        const ControlCase buttons[] = {
            {"butValidate", "Validate", BRect(10, 30, 140, 30), PROPERTY_EDITOR_VALIDATE},
            {"butCancel", "Cancel", BRect(150, 30, 200, 30), PROPERTY_EDITOR_CANCEL},
        };
        for (const auto& expected : buttons) {
            auto* button = dynamic_cast<BButton*>(view->FindView(expected.name));
            ASSERT_NE(nullptr, button) << expected.name;
            EXPECT_STREQ(expected.label, button->Label());
            const BRect frame = button->Frame();
            EXPECT_EQ(expected.frame.LeftTop(), frame.LeftTop()) << expected.name;
            EXPECT_EQ(expected.frame.right, frame.right) << expected.name;
            EXPECT_EQ(uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP), button->ResizingMode());
            EXPECT_EQ(uint32(B_WILL_DRAW | B_NAVIGABLE), button->Flags());
            EXPECT_EQ(expected.command, button->Command()) << expected.name;
            EXPECT_TRUE(button->Message()->IsEmpty()) << expected.name;
        }
    }
}

TEST_F(PropertyEditorTest, NextEditorOpensWhereTheLastOneWasClosed) {
    const BMessenger first = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(first);
        window->MoveTo(200, 150);
        window->ResizeTo(320, 90);
    }
    ASSERT_EQ(B_OK, fDesktop.CloseWindow(first));
    // Every window's thread has ended, so the first editor has stored its frame.
    BLooper::QuitAllLoopers(NULL);

    const BMessenger second = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(second);
        EXPECT_EQ(BRect(200, 150, 520, 240), window->Frame());
        // The layout stays where it was built, whatever the size.
        auto* edit = window->FindView("edtvalue");
        EXPECT_EQ(310, edit->Frame().right);
    }
}

TEST_F(PropertyEditorTest, TwoEditorsAtOnceEachAnswerTheirOwnHandler) {
    const BMessenger first = Edit("Label", "Speed", 1, &fHandler);
    const BMessenger second = Edit("Name", "Volume", 2, &fOtherHandler);
    ASSERT_NE(first, second);

    ASSERT_EQ(B_OK, fDesktop.TypeText(second, "edtvalue", "Gain"));
    Press(second, "butValidate");
    EXPECT_TRUE(first.IsValid());
    Press(first, "butValidate");

    const auto toFirst = ReceivedBy(fHandler);
    ASSERT_EQ(1u, toFirst.size());
    EXPECT_EQ("Speed", TextOf(toFirst[0], "Label"));

    const auto toSecond = ReceivedBy(fOtherHandler);
    ASSERT_EQ(1u, toSecond.size());
    int32 index = 0;
    EXPECT_EQ(B_OK, toSecond[0].FindInt32("index", &index));
    EXPECT_EQ(2, index);
    EXPECT_EQ("Gain", TextOf(toSecond[0], "Name"));
}

}  // namespace
