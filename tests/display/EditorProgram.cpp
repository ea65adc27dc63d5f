// A host's side of the standard property editor, as a program a person (or xdotool) uses: opens
// the editor on a "Label" property, prints where its text box and Validate button are on the
// screen ("edtvalue L T R B") after writing the kit's picture of it (editor.png), and ends once the
// edit has reached the tool's handler.
#include <AppDefs.h>
#include <Application.h>
#include <Desktop.h>
#include <Looper.h>
#include <MessageCodes.h>
#include <Messenger.h>
#include <Property.h>
#include <PropertyEditorWindow.h>
#include <View.h>
#include <Window.h>

#include <cstdio>

namespace {

class ToolHandler : public BHandler {
public:
    ToolHandler() : BHandler("ToolHandler") {}

    void MessageReceived(BMessage* message) override {
        const char* text = "";
        if (message->what == MSG_PROPERTY_EDITED && message->FindString("Label", &text) == B_OK) {
            printf("edited Label = %s\n", text);
            fflush(stdout);
            be_app->PostMessage(B_QUIT_REQUESTED);
        }
    }
};

void PrintScreenFrame(BWindow* window, const char* name) {
    const BView* view = window->FindView(name);
    if (view == nullptr)
        return;
    const BRect frame = view->ConvertToScreen(view->Bounds());
    printf("%s %g %g %g %g\n", name, frame.left, frame.top, frame.right, frame.bottom);
}

class EditorApp : public BApplication {
public:
    EditorApp() : BApplication("application/x-vnd.Korvalint-EditorProgram") {}
    // The tool looper goes before the handler it holds.
    ~EditorApp() override {
        if (fTool != nullptr && fTool->Lock())
            fTool->Quit();
    }

    void ReadyToRun() override {
        fTool = new BLooper("Tool");
        fTool->AddHandler(&fHandler);
        fTool->Run();
        TProperty property("Label", "Speed", 0, true);
        property.Edit(7, &fHandler);
        BWindow* editor = property.fEditorWindow;
        BMessenger(editor).WaitUntilHandled();
        // The kit's own picture of the editor, for the test to set beside the display's.
        BDesktop::Default().WriteScreenshot(BMessenger(editor), "editor.png");
        editor->Lock();
        PrintScreenFrame(editor, "edtvalue");
        PrintScreenFrame(editor, "butValidate");
        PrintScreenFrame(editor, "butCancel");
        editor->Unlock();
        fflush(stdout);
    }

private:
    ToolHandler fHandler;  // in the tool looper, which the destructor quits first
    BLooper* fTool = nullptr;
};

}  // namespace

int main() {
    EditorApp application;
    application.Run();
    return 0;
}
