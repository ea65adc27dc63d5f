// A program of the kit's file panels, as a person (or xdotool) uses them, in the folder it runs
// in: an open panel first; once it has been used, a save panel. It writes the kit's picture of
// the open panel (panel.png), prints where things are on the screen ("NAME L T R B"), then what
// reaches it: "refs PATH..." for an open, "save FOLDER NAME" for a save, "cancel" each time a
// panel hides. The save panel's hiding ends it.
#include <AppDefs.h>
#include <Application.h>
#include <Desktop.h>
#include <FilePanel.h>
#include <ListView.h>
#include <Messenger.h>
#include <Path.h>
#include <Window.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace {

void PrintFrame(const char* name, BRect frame) {
    printf("%s %g %g %g %g\n", name, frame.left, frame.top, frame.right, frame.bottom);
    fflush(stdout);
}

std::string PathOf(const entry_ref& ref) {
    BPath path;
    return path.SetTo(&ref) == B_OK ? path.Path() : "?";
}

// Prints the screen frames of the panel's default button ("button"), name field ("field")
// and first three entries ("entry0" ...).
void PrintPanel(BFilePanel* panel) {
    BWindow* window = panel->Window();
    window->Lock();
    const std::pair<const char*, const char*> views[] = {
        {"default button", "button"}, {"text view", "field"}};
    for (const auto& [name, printed] : views) {
        if (BView* view = window->FindView(name))
            PrintFrame(printed, view->ConvertToScreen(view->Bounds()));
    }
    auto* list = static_cast<BListView*>(window->FindView("PoseView"));
    for (int32 index = 0; index < 3 && index < list->CountItems(); index++)
        PrintFrame(("entry" + std::to_string(index)).c_str(),
            list->ConvertToScreen(list->ItemFrame(index)));
    window->Unlock();
}

class PanelApp : public BApplication {
public:
    PanelApp() : BApplication("application/x-vnd.Korvalint-FilePanelProgram") {}

    void ReadyToRun() override {
        fOpen = std::make_unique<BFilePanel>(B_OPEN_PANEL);
        fOpen->Show();
        BMessenger window(fOpen->Window());
        window.WaitUntilHandled();
        BDesktop::Default().WriteScreenshot(window, "panel.png");
        PrintPanel(fOpen.get());
    }

    void RefsReceived(BMessage* message) override {
        std::string line = "refs";
        entry_ref ref;
        for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
            line += " " + PathOf(ref);
        Print(line);
    }

    void MessageReceived(BMessage* message) override {
        switch (message->what) {
            case B_SAVE_REQUESTED: {
                entry_ref directory;
                const char* name = "?";
                message->FindRef("directory", &directory);
                message->FindString("name", &name);
                Print("save " + PathOf(directory) + " " + name);
                return;
            }
            case B_CANCEL:
                Print("cancel");
                Hidden(message);
                return;
        }
        BApplication::MessageReceived(message);
    }

private:
    static void Print(const std::string& line) {
        printf("%s\n", line.c_str());
        fflush(stdout);
    }

    void Hidden(BMessage* message) {
        void* source = nullptr;
        message->FindPointer("source", &source);
        if (source != fOpen.get()) {
            PostMessage(B_QUIT_REQUESTED);
            return;
        }
        fSave = std::make_unique<BFilePanel>(B_SAVE_PANEL);
        fSave->Show();
        BMessenger(fSave->Window()).WaitUntilHandled();
        PrintPanel(fSave.get());
    }

    std::unique_ptr<BFilePanel> fOpen;
    std::unique_ptr<BFilePanel> fSave;
};

}  // namespace

int main() {
    PanelApp application;
    application.Run();
    return 0;
}
