// A program of the kit's menus, lists and text, as a person (or xdotool) uses it: a window with
// a menu bar (File: New with Ctrl+N, Quit), a list of 30 items in a scroll view and a text view
// with undo. It writes the kit's picture of the window (kit.png) and prints where things are on
// the screen ("NAME L T R B"), then what reaches it: "menu CODE index N", "list INDICES",
// "top T" when the list scrolls, "text TEXT" after each edit; Quit ends it.
#include <AppDefs.h>
#include <Application.h>
#include <Desktop.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Messenger.h>
#include <ScrollView.h>
#include <StringItem.h>
#include <TextView.h>
#include <Window.h>

#include <cstdio>
#include <string>

namespace {

// Builds one window whose widgets report on standard output, so that another process can drive
// them and read the effects. The application object creates and shows the window, waits for it to
// settle, then has it print its frames under the window's lock. From then on output comes from the
// overrides in the list and text view, and from the window's message handler, which receives the
// codes below from the menu and the list.
enum : uint32 {
    kNew = 'new ',
    kQuit = 'quit',
    kSelect = 'slct',
};

// Flushed per line because output to a pipe is otherwise held in a buffer, and a reader waiting
// for the line would not see it in time.
void Print(const std::string& line) {
    printf("%s\n", line.c_str());
    fflush(stdout);
}

void PrintFrame(const char* name, BRect frame) {
    printf("%s %g %g %g %g\n", name, frame.left, frame.top, frame.right, frame.bottom);
    fflush(stdout);
}

class ScrolledList : public BListView {
public:
    explicit ScrolledList(BRect frame) : BListView(frame, "list", B_MULTIPLE_SELECTION_LIST) {}
    void ScrollTo(BPoint where) override {
        BListView::ScrollTo(where);
        // Printed after the base class has scrolled; the cast drops any fraction, so 18.7 gives
        // "top 18".
        Print("top " + std::to_string(static_cast<int>(where.y)));
    }
};

class EditedText : public BTextView {
public:
    EditedText(BRect frame, BRect textRect)
        : BTextView(frame, "text", textRect, B_FOLLOW_LEFT | B_FOLLOW_TOP) {}

protected:
    // Both hooks change the text first, then print the whole of it, not just the piece. A newline
    // in the text splits the report over several lines.
    void InsertText(
        const char* text, int32 length, int32 offset, const text_run_array* runs) override {
        BTextView::InsertText(text, length, offset, runs);
        Print(std::string("text ") + Text());
    }
    void DeleteText(int32 from, int32 to) override {
        BTextView::DeleteText(from, to);
        Print(std::string("text ") + Text());
    }
};

class KitWindow : public BWindow {
public:
    KitWindow() : BWindow(BRect(100, 80, 420, 330), "Kit", B_TITLED_WINDOW, 0) {
        auto* bar = new BMenuBar(BRect(0, 0, 320, 10), "bar");
        auto* file = new BMenu("File");
        file->AddItem(new BMenuItem("New", new BMessage(kNew), 'N'));
        file->AddSeparatorItem();
        file->AddItem(new BMenuItem("Quit", new BMessage(kQuit), 'Q'));
        bar->AddItem(file);
        // Must stay the first child added: PrintFrames() takes ChildAt(0) as the menu bar.
        AddChild(bar);
        fList = new ScrolledList(BRect(12, 32, 141, 231));
        for (int32 index = 0; index < 30; index++)
            fList->AddItem(new BStringItem(("Item " + std::to_string(index)).c_str()));
        fList->SetSelectionMessage(new BMessage(kSelect));
        AddChild(new BScrollView("scroll", fList, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
        // The text rectangle is in the view's own coordinates: bounds of 0 to 129 by 0 to 99 leave
        // a margin of 2 on each side.
        fText = new EditedText(BRect(180, 32, 309, 131), BRect(2, 2, 127, 97));
        fText->SetDoesUndo(true);
        AddChild(
            new BScrollView("textscroll", fText, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
    }
    // A list view does not own its items, so they are freed here, while the list still exists.
    // Going from the last index down keeps the remaining indices valid.
    ~KitWindow() override {
        for (int32 index = fList->CountItems() - 1; index >= 0; index--)
            delete fList->RemoveItem(index);
    }

    void PrintFrames() {
        auto* bar = static_cast<BMenuBar*>(ChildAt(0));
        PrintFrame("File", bar->ConvertToScreen(bar->ItemAt(0)->Frame()));
        for (int32 index : {3, 5})
            PrintFrame(("item" + std::to_string(index)).c_str(),
                fList->ConvertToScreen(fList->ItemFrame(index)));
        PrintFrame("list", fList->ConvertToScreen(fList->Bounds()));
        PrintFrame("text", fText->ConvertToScreen(fText->Bounds()));
        // The menu is closed and has no place on the screen, so its line carries only a size, with
        // left and top 0.
        BMenu* file = bar->SubmenuAt(0);
        float width = 0;
        float height = 0;
        file->GetPreferredSize(&width, &height);
        PrintFrame("menu", BRect(0, 0, width, height));
    }

    void MessageReceived(BMessage* message) override {
        // Stays -1 in the printed line if a menu message carries no index.
        int32 index = -1;
        switch (message->what) {
            case kNew:
                message->FindInt32("index", &index);
                Print("menu new index " + std::to_string(index));
                return;
            case kQuit:
                be_app->PostMessage(B_QUIT_REQUESTED);
                return;
            case kSelect: {
                std::string line = "list";
                // The field holds one entry per selected item: items 3 and 5 give "list 3 5", and
                // an empty selection gives "list" alone.
                for (int32 at = 0; message->FindInt32("index", at, &index) == B_OK; at++)
                    line += " " + std::to_string(index);
                Print(line);
                return;
            }
        }
        BWindow::MessageReceived(message);
    }

    // Closing the window ends the whole program, as Quit does.
    bool QuitRequested() override {
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }

private:
    ScrolledList* fList;
    EditedText* fText;
};

class KitApp : public BApplication {
public:
    KitApp() : BApplication("application/x-vnd.Korvalint-KitProgram") {}

    void ReadyToRun() override {
        auto* window = new KitWindow;
        window->Show();
        BMessenger(window).WaitUntilHandled();
        BDesktop::Default().WriteScreenshot(BMessenger(window), "kit.png");
        // The window runs in its own thread once shown, so its views are read only under its lock.
        window->Lock();
        window->PrintFrames();
        window->Unlock();
    }
};

}  // namespace

int main() {
    KitApp application;
    application.Run();
    return 0;
}
