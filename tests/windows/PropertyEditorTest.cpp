/*
 * Drives the property editor from request to reply. A tool window with two recording handlers
 * plays the host, TProperty::Edit opens an editor that answers one of them, and BDesktop types,
 * presses and closes as a user would. Windows run in their own threads, so a test waits with
 * WaitUntilHandled before it judges a result and holds a WindowLock while it looks at views.
 * Replies end up in a handler's list and failures in the alert recorder. Teardown quits the
 * windows before the handlers they refer to are destroyed.
 */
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
#include <Looper.h>
#include <Message.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Property.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kFile = "Korvalint.prefs";
const char* const kTitle = "Standard Property Editor";

// The host's side: keeps every message it receives, in its window's thread.
class ToolHandler : public BHandler {
public:
    // Stores a copy, because the looper deletes the message once it has been dispatched.
    void MessageReceived(BMessage* message) override {
        std::lock_guard<std::mutex> lock(fLock);
        fReceived.push_back(*message);
    }
    // Returns a copy made under the lock, so the test can look through it while the window's
    // thread goes on adding.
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
    // The found pointer belongs to the message; the returned string is a copy that can outlive it.
    return message.FindString(field, &text) == B_OK ? text : "<missing>";
}

class PropertyEditorTest : public ConfigHomeTest {
protected:
    void SetUp() override {
        // The settings directory has to be in place before any window is made, since editors read
        // and store their frame there.
        ConfigHomeTest::SetUp();
        fToolWindow = new BWindow(BRect(600, 400, 800, 600), "Tool", B_TITLED_WINDOW, 0);
        // A messenger can target a handler once it belongs to a looper. Both handlers are added
        // before Show starts the window's thread.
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
        // The property is gone when this returns, while the editor runs on. The caller therefore
        // gets a messenger, which turns invalid when the window quits, where a pointer would
        // dangle.
        TProperty property(name, value, 0, true);
        property.Edit(index, handler);
        BMessenger editor(property.fEditorWindow);
        EXPECT_EQ(fDesktop.WaitUntilHandled(editor), B_OK);
        return editor;
    }

    // Presses a button; the window handles the press, then the message the button sent.
    status_t Press(const BMessenger& editor, const char* button) {
        EXPECT_EQ(fDesktop.PressButton(editor, button), B_OK);
        fDesktop.WaitUntilHandled(editor);
        // The second status tells whether the button's message ended the window: B_BAD_PORT_ID
        // when its port is gone, B_OK when it still answers.
        return fDesktop.WaitUntilHandled(editor);
    }

    // Waits for the tool window's thread first, so that a reply already sent to the handler is in
    // the list before the list is copied.
    std::vector<BMessage> ReceivedBy(ToolHandler& handler) {
        EXPECT_EQ(BMessenger(&handler).WaitUntilHandled(), B_OK);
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
        // The lock must be released before the typing and pressing below, because the window's
        // thread needs it to handle them.
        const WindowLock window(editor);
        EXPECT_STREQ(window->Title(), kTitle);
        auto* edit = static_cast<BTextControl*>(window->FindView("edtvalue"));
        ASSERT_NE(edit, nullptr);
        EXPECT_STREQ(edit->Label(), "Label");
        EXPECT_STREQ(edit->Text(), "Speed");
    }

    // Typing replaces the whole text of the field: the reply carries "Fast", not "Speed" with
    // "Fast" added.
    ASSERT_EQ(fDesktop.TypeText(editor, "edtvalue", "Fast"), B_OK);
    EXPECT_EQ(Press(editor, "butValidate"), B_BAD_PORT_ID);

    const auto received = ReceivedBy(fHandler);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].what, uint32(MSG_PROPERTY_EDITED));
    // The property's label serves as the name of the field that carries the new text, and the
    // index from the request comes back beside it.
    EXPECT_EQ(FieldNames(received[0]), (std::vector<std::string>{"index", "Label"}));
    int32 index = -1;
    EXPECT_EQ(received[0].FindInt32("index", &index), B_OK);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(TextOf(received[0], "Label"), "Fast");
    EXPECT_FALSE(editor.IsValid());
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

// The field has the keys as the editor opens, and Enter there does what Validate does.
TEST_F(PropertyEditorTest, EnterInTheFieldValidates) {
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);
    // PressKey takes a string, so each single-character key code gets a terminating zero.
    const char backspace[] = {B_BACKSPACE, '\0'};
    const char enter[] = {B_ENTER, '\0'};
    // The keys act at the end of the text: "Speed" loses its d, then d and s make it "Speeds", and
    // Enter sends that.
    for (const char* key : {backspace, "d", "s", enter})
        ASSERT_EQ(fDesktop.PressKey(key), B_OK);
    // Two waits, as in Press: one for the key and one for the message that Enter causes.
    fDesktop.WaitUntilHandled(editor);
    fDesktop.WaitUntilHandled(editor);

    const auto received = ReceivedBy(fHandler);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(TextOf(received[0], "Label"), "Speeds");
    EXPECT_FALSE(editor.IsValid());
}

TEST_F(PropertyEditorTest, EmptyValueIsSentBackEmpty) {
    const BMessenger editor = Edit("Message", "", 2, &fHandler);
    {
        const WindowLock window(editor);
        auto* edit = static_cast<BTextControl*>(window->FindView("edtvalue"));
        EXPECT_STREQ(edit->Text(), "");
    }
    Press(editor, "butValidate");

    const auto received = ReceivedBy(fHandler);
    ASSERT_EQ(received.size(), 1u);
    // An empty field must still be present in the reply; TextOf would give "<missing>" if it had
    // been left out.
    EXPECT_EQ(TextOf(received[0], "Message"), "");
}

TEST_F(PropertyEditorTest, CancelShowsItsAlertAndSendsNothing) {
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);
    // The text is changed first, so an editor that sent its edits on the way out would be noticed.
    ASSERT_EQ(fDesktop.TypeText(editor, "edtvalue", "Fast"), B_OK);
    EXPECT_EQ(Press(editor, "butCancel"), B_BAD_PORT_ID);

    EXPECT_EQ(fAlerts.Alerts(), std::vector<std::string>{"Debug Only|Canceled!"});
    EXPECT_TRUE(ReceivedBy(fHandler).empty());
    EXPECT_FALSE(editor.IsValid());
}

TEST_F(PropertyEditorTest, CloseBoxClosesSilentlyAndTheApplicationKeepsRunning) {
    RunningApplication application;
    ASSERT_EQ(application.Sync(), B_OK);
    const BMessenger editor = Edit("Label", "Speed", 7, &fHandler);

    ASSERT_EQ(fDesktop.CloseWindow(editor), B_OK);
    EXPECT_EQ(fDesktop.WaitUntilHandled(editor), B_BAD_PORT_ID);

    // An answer after the editor's thread has ended shows that closing an editor does not take the
    // application with it.
    EXPECT_EQ(application.Sync(), B_OK);
    EXPECT_EQ(application.fQuitRequests, 0);
    EXPECT_TRUE(ReceivedBy(fHandler).empty());
    EXPECT_TRUE(fAlerts.Alerts().empty());
    // The application is local to this test, so the windows are quit while it still exists;
    // TearDown would come too late.
    BLooper::QuitAllLoopers(&application);
}

TEST_F(PropertyEditorTest, ValidateAfterTheToolWindowIsGoneIsReportedAndTheEditorGoesOn) {
    // The handler is the tool window itself, so it is deleted when the window quits.
    const BMessenger editor = Edit("Label", "Speed", 7, fToolWindow);
    // Quit requires the caller to hold the window's lock and deletes the window, so fToolWindow
    // must not be used after it. The two handlers are members of the fixture and outlive the
    // window.
    fToolWindow->Lock();
    fToolWindow->Quit();

    // B_OK here means that the editor stayed open: a reply that cannot be delivered does not close
    // it, unlike a successful Validate.
    EXPECT_EQ(Press(editor, "butValidate"), B_OK);
    EXPECT_EQ(fAlerts.Alerts(),
        std::vector<std::string>{
            "Debug Only|TPropertyEditorWindow::MessageReceived : Messenger Invalid!."});
    EXPECT_TRUE(editor.IsValid());

    // Still answering: Cancel closes it.
    EXPECT_EQ(Press(editor, "butCancel"), B_BAD_PORT_ID);
    // The alert about the messenger plus the one that Cancel shows.
    EXPECT_EQ(fAlerts.Alerts().size(), 2u);
}

TEST_F(PropertyEditorTest, EditorPointerIsClearedWhenTheEditorQuits) {
    // Built here and not through the Edit helper, because the property has to outlive the editor
    // for its pointer to be read afterwards.
    TProperty property("Label", "Speed", 0, true);
    property.Edit(0, &fHandler);
    const BMessenger editor(property.fEditorWindow);
    ASSERT_EQ(fDesktop.WaitUntilHandled(editor), B_OK);
    ASSERT_NE(property.fEditorWindow, nullptr);
    ASSERT_EQ(fDesktop.CloseWindow(editor), B_OK);
    // Every window's thread has ended, so the editor's destructor has run.
    BLooper::QuitAllLoopers(be_app);
    EXPECT_EQ(property.fEditorWindow, nullptr);
}

TEST_F(PropertyEditorTest, EditorOutlivingItsPropertyQuitsCleanly) {
    BMessenger editor;
    {
        // The inner scope destroys the property while its editor is still open. The editor clears
        // the property's pointer when it quits, so here it has to cope with a property that no
        // longer exists.
        TProperty property("Label", "Speed", 0, true);
        property.Edit(0, &fHandler);
        editor = BMessenger(property.fEditorWindow);
        ASSERT_EQ(fDesktop.WaitUntilHandled(editor), B_OK);
    }
    ASSERT_EQ(fDesktop.CloseWindow(editor), B_OK);
    BLooper::QuitAllLoopers(be_app);
    EXPECT_FALSE(editor.IsValid());
}

// A looper of the host that raises; counts what reaches the host's hook.
class Raiser : public BLooper {
public:
    // An exception that leaves this method goes to the looper's exception hook.
    void MessageReceived(BMessage*) override { throw std::runtime_error("host failure"); }
};

// Counted in the raiser's thread; the test reads it after WaitUntilHandled has returned.
int sHostHookCalls = 0;

void HostHook(std::exception_ptr) {
    sHostHookCalls++;
}

TEST_F(PropertyEditorTest, EditorsReportOnlyTheirOwnFailuresAndTheHostsHookKeepsWorking) {
    sHostHookCalls = 0;
    // Installed before the editor opens, so that an editor that put its own hook in place of the
    // host's would be caught by the count below.
    BLooper::exception_hook previous = BLooper::SetExceptionHook(HostHook);
    const BMessenger editor = Edit("Label", "Speed", 0, &fHandler);

    auto* raiser = new Raiser();
    raiser->Run();
    const BMessenger host(raiser);
    ASSERT_EQ(host.SendMessage(uint32(1)), B_OK);
    // B_OK also shows that the raiser's looper survived its exception.
    ASSERT_EQ(fDesktop.WaitUntilHandled(host), B_OK);
    EXPECT_EQ(sHostHookCalls, 1);
    EXPECT_TRUE(fAlerts.Alerts().empty());

    // A request without any fields fails at the handler, the first thing the editor looks for. The
    // failure becomes an alert, and the hook's count stays at 1.
    BMessage incomplete(MSG_PROPERTY_EDIT);
    ASSERT_EQ(editor.SendMessage(&incomplete), B_OK);
    ASSERT_EQ(fDesktop.WaitUntilHandled(editor), B_OK);
    EXPECT_EQ(sHostHookCalls, 1);
    EXPECT_EQ(fAlerts.Alerts(),
        std::vector<std::string>{"Debug Only|TPropertyEditorWindow::MessageReceived : "
                                 "Can't find the handler in message."});

    // The loopers end before the old hook returns, so no thread can raise into a hook this test
    // did not install. The raiser deletes itself as it quits.
    BLooper::QuitAllLoopers(be_app);
    BLooper::SetExceptionHook(previous);
}

// The flags choose which fields go into the request, and the message is the end of the alert that
// the gap must cause.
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
    // Made directly and not through a TProperty, so no valid request has reached it: the label is
    // still null and the text empty.
    auto* window = new TPropertyEditorWindow(kTitle, BRect(50, 50, 150, 150), kFile);
    window->Show();
    const BMessenger editor(window);
    // The recorder keeps the alerts of all cases, so the expected list grows with each case and is
    // compared once, in order, at the end.
    std::vector<std::string> expected;
    for (const auto& test : cases) {
        BMessage request(MSG_PROPERTY_EDIT);
        if (test.withHandler)
            request.AddPointer("ToolWindowHandler", &fHandler);
        if (test.withIndex)
            request.AddInt32("index", 3);
        // Present in each case, so that the request without a string still has a field with a
        // name; the editor must not take that float for the property.
        request.AddFloat("Left", 1);
        if (test.withString)
            request.AddString("Label", "Speed");
        ASSERT_EQ(editor.SendMessage(&request), B_OK);
        ASSERT_EQ(fDesktop.WaitUntilHandled(editor), B_OK) << test.name;
        expected.push_back(
            std::string("Debug Only|TPropertyEditorWindow::MessageReceived : ") + test.message);
        {
            const WindowLock locked(editor);
            auto* edit = static_cast<BTextControl*>(locked->FindView("edtvalue"));
            // The first two requests do carry "Label" and "Speed", so an editor that filled its
            // field before checking the rest would fail here.
            EXPECT_EQ(edit->Label(), nullptr) << test.name;
            EXPECT_STREQ(edit->Text(), "") << test.name;
        }
    }
    EXPECT_EQ(fAlerts.Alerts(), expected);
}

TEST_F(PropertyEditorTest, ValidateWithoutARequestHasNoHandler) {
    auto* window = new TPropertyEditorWindow(kTitle, BRect(50, 50, 150, 150), kFile);
    window->Show();
    const BMessenger editor(window);
    // Without a request there is no handler to answer, which gives the same alert as a tool window
    // that has gone, and the editor stays open.
    EXPECT_EQ(Press(editor, "butValidate"), B_OK);
    EXPECT_EQ(fAlerts.Alerts(),
        std::vector<std::string>{
            "Debug Only|TPropertyEditorWindow::MessageReceived : Messenger Invalid!."});
}

// The frames have equal top and bottom, a height of 0, so the test compares the left top corner
// and the right edge and leaves the bottom out.
struct ControlCase {
    const char* name;
    const char* label;
    BRect frame;  // as asked for: the controls grow to their font's height
    uint32 command;
};

TEST_F(PropertyEditorTest, FirstEditorIsLaidOutAtFixedPlacesInAWindowShowingThemAll) {
    const BMessenger editor = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(editor);
        // Placed at 50, 50 with a width of 210 and a height of 64: 50 + 210 = 260 and 50 + 64 =
        // 114.
        EXPECT_EQ(window->Frame(), BRect(50, 50, 260, 114));
        ASSERT_EQ(window->CountChildren(), 1);
        auto* view = dynamic_cast<TPropertyEditorView*>(window->ChildAt(0));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Frame(), window->Bounds());
        EXPECT_STREQ(view->Name(), "");
        EXPECT_EQ(view->ResizingMode(), uint32(B_FOLLOW_ALL_SIDES));
        EXPECT_EQ(view->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE));
        EXPECT_EQ(view->ViewColor(), kGray);
        EXPECT_EQ(view->ViewColor(), rgb_color({219, 219, 219, 255}));

        ASSERT_EQ(view->CountChildren(), 3);
        // Children are listed in the order they were added: the field, then Validate, then Cancel.
        EXPECT_EQ(view->ChildAt(0), view->fEdit);
        EXPECT_EQ(view->ChildAt(1), view->fValidate);
        EXPECT_EQ(view->ChildAt(2), view->fCancel);

        const BRect edit = view->fEdit->Frame();
        EXPECT_EQ(edit.left, 10);
        EXPECT_EQ(edit.top, 10);
        EXPECT_EQ(edit.right, 200);
        EXPECT_STREQ("edtvalue", view->fEdit->Name());
        EXPECT_EQ(view->fEdit->ResizingMode(), uint32(B_FOLLOW_LEFT_RIGHT));
        // The field's text view takes the focus for it.
        EXPECT_EQ(view->fEdit->Flags(), uint32(B_WILL_DRAW));
        EXPECT_NE(view->fEdit->TextView()->Flags() & B_NAVIGABLE, 0u);

        const ControlCase buttons[] = {
            {"butValidate", "Validate", BRect(10, 30, 140, 30), PROPERTY_EDITOR_VALIDATE},
            {"butCancel", "Cancel", BRect(150, 30, 200, 30), PROPERTY_EDITOR_CANCEL},
        };
        for (const auto& expected : buttons) {
            auto* button = dynamic_cast<BButton*>(view->FindView(expected.name));
            ASSERT_NE(button, nullptr) << expected.name;
            EXPECT_STREQ(button->Label(), expected.label);
            const BRect frame = button->Frame();
            EXPECT_EQ(frame.LeftTop(), expected.frame.LeftTop()) << expected.name;
            EXPECT_EQ(frame.right, expected.frame.right) << expected.name;
            EXPECT_EQ(button->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_TOP));
            EXPECT_EQ(button->Flags(), uint32(B_WILL_DRAW | B_NAVIGABLE));
            EXPECT_EQ(button->Command(), expected.command) << expected.name;
            // The button's message carries its command alone; the edited text and index are not in
            // it.
            EXPECT_TRUE(button->Message()->IsEmpty()) << expected.name;
        }
        // Every control whole inside the window, grown to its font's height.
        for (int32 i = 0; i < view->CountChildren(); i++)
            EXPECT_TRUE(view->Bounds().Contains(view->ChildAt(i)->Frame()))
                << view->ChildAt(i)->Name();
    }
}

TEST_F(PropertyEditorTest, NextEditorOpensWhereTheLastOneWasClosed) {
    const BMessenger first = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(first);
        // Moved to 200, 150 and sized 320 by 90, the frame ends at 200 + 320 = 520 and 150 + 90 =
        // 240, which the next editor must show.
        window->MoveTo(200, 150);
        window->ResizeTo(320, 90);
    }
    ASSERT_EQ(fDesktop.CloseWindow(first), B_OK);
    // Every window's thread has ended, so the first editor has stored its frame.
    BLooper::QuitAllLoopers(nullptr);

    // The tool window has ended as well, so this editor has no live host to answer. The test looks
    // just at its frame and its field.
    const BMessenger second = Edit("Label", "Speed", 0, &fHandler);
    {
        const WindowLock window(second);
        EXPECT_EQ(window->Frame(), BRect(200, 150, 520, 240));
        // The layout stays where it was built, whatever the size.
        auto* edit = window->FindView("edtvalue");
        // The field follows both sides of the view: its right edge was 200 at a width of 210, so
        // at 320 it lies at 320 - 10 = 310.
        EXPECT_EQ(edit->Frame().right, 310);
    }
}

TEST_F(PropertyEditorTest, TwoEditorsAtOnceEachAnswerTheirOwnHandler) {
    const BMessenger first = Edit("Label", "Speed", 1, &fHandler);
    const BMessenger second = Edit("Name", "Volume", 2, &fOtherHandler);
    ASSERT_NE(second, first);

    // The second editor is changed and closed first, so text, index or handler shared between the
    // two would show up in the first one's reply.
    ASSERT_EQ(fDesktop.TypeText(second, "edtvalue", "Gain"), B_OK);
    Press(second, "butValidate");
    EXPECT_TRUE(first.IsValid());
    Press(first, "butValidate");

    const auto toFirst = ReceivedBy(fHandler);
    // Exactly one message for each handler rules out a reply sent to both or to the wrong one.
    ASSERT_EQ(toFirst.size(), 1u);
    EXPECT_EQ(TextOf(toFirst[0], "Label"), "Speed");

    const auto toSecond = ReceivedBy(fOtherHandler);
    ASSERT_EQ(toSecond.size(), 1u);
    // Starts at 0, an index neither editor was given, so a failed lookup cannot pass for the right
    // answer.
    int32 index = 0;
    EXPECT_EQ(toSecond[0].FindInt32("index", &index), B_OK);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(TextOf(toSecond[0], "Name"), "Gain");
}

}  // namespace
