/*
 * Turns presses, pointer moves, keys and menu commands in the design window into calls on the
 * Builder. DispatchMessage sees each message first and takes presses in the design and editing
 * keys for the builder; what it passes on as a command arrives in MessageReceived, which leaves
 * the Arrange menu's codes to Arranged. Sizes run both ways between window and container, and
 * fKnownSize keeps one direction from setting off the other. While no builder is set, input falls
 * through to BGeneralWindow.
 */
#include "BuilderDesignWindow.h"

#include "ArrangeMenu.h"
#include "Builder.h"
#include "BuilderDesignView.h"
#include "BuilderMessages.h"
#include "BuilderPropertiesWindow.h"
#include "ContainerEdgeView.h"

#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <MessageCodes.h>
#include <StringView.h>
#include <TypeConstants.h>

namespace {

// An arrow key moves the selection by kStep, or by kShiftStep with Shift held; KeyPressed adds the
// sign.
const float kStep = 1;
const float kShiftStep = 10;

}  // namespace

TBuilderDesignWindow::TBuilderDesignWindow(BRect frame, const char* containerClass, BRect container)
    : BGeneralWindow(containerClass, frame, builder::kPreferencesFile),
      fEdge(new TContainerEdgeView(DesignArea(Bounds()))),
      fView(new TBuilderDesignView(container)),
      fStatus(new BStringView(
          StatusArea(Bounds()), "status", "", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM)) {
    AddMenuBar();
    AddChild(fEdge);
    // As a child of the edge view, the container has its frame in the edge view's coordinates, so
    // ContainerResized and FrameResized can compare it with fEdge->Bounds() without converting.
    fEdge->AddChild(fView);
    AddChild(fStatus);
}

BRect TBuilderDesignWindow::DesignArea(BRect bounds) {
    bounds.top = kMenuBarHeight;
    bounds.bottom -= kStatusHeight;
    return bounds;
}

BRect TBuilderDesignWindow::StatusArea(BRect bounds) {
    bounds.top = bounds.bottom - kStatusHeight + 1;
    bounds.left = 4;
    return bounds;
}

// The File and Edit items name no target, so their messages go to the window that holds the bar.
// fArrange is kept because its grid mark is changed later, in SetBuilder and Arranged.
void TBuilderDesignWindow::AddMenuBar() {
    BMenu* file = new BMenu("File");
    file->AddItem(new BMenuItem("New", new BMessage(builder::kNew), 'n'));
    file->AddItem(new BMenuItem("Open…", new BMessage(builder::kOpen), 'o'));
    file->AddItem(new BMenuItem("Save", new BMessage(builder::kSave), 's'));
    file->AddItem(new BMenuItem("Save As…", new BMessage(builder::kSaveAs), 's', B_SHIFT_KEY));
    file->AddItem(new BMenuItem("Generate", new BMessage(builder::kGenerate), 'g'));
    file->AddItem(new BMenuItem("Run", new BMessage(builder::kRun), 'r'));
    file->AddSeparatorItem();
    file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'q'));
    BMenu* edit = new BMenu("Edit");
    edit->AddItem(new BMenuItem("Undo", new BMessage(builder::kUndo), 'z'));
    edit->AddItem(new BMenuItem("Redo", new BMessage(builder::kRedo), 'z', B_SHIFT_KEY));
    edit->AddSeparatorItem();
    edit->AddItem(new BMenuItem("Cut", new BMessage(B_CUT), 'x'));
    edit->AddItem(new BMenuItem("Copy", new BMessage(B_COPY), 'c'));
    edit->AddItem(new BMenuItem("Paste", new BMessage(B_PASTE), 'v'));
    edit->AddItem(new BMenuItem("Duplicate", new BMessage(builder::kDuplicate), 'd'));
    edit->AddItem(new BMenuItem("Delete", new BMessage(builder::kDelete)));
    edit->AddItem(new BMenuItem("Select All", new BMessage(builder::kSelectAll), 'a'));
    fArrange = new TArrangeMenu();
    // The final false stops the bar from fitting itself to its items, so it keeps the height that
    // DesignArea leaves free for it.
    BMenuBar* bar = new BMenuBar(BRect(0, 0, Bounds().right, kMenuBarHeight - 1), "menu bar",
        B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false);
    bar->AddItem(file);
    bar->AddItem(edit);
    bar->AddItem(fArrange);
    AddChild(bar);
}

// Climbs from the view through its parents until it meets the edge view, so a view nested inside a
// component counts too. A null view is outside the design, which lets DispatchMessage pass the
// result of a failed lookup.
bool TBuilderDesignWindow::InDesign(const BView* view) const {
    for (; view != nullptr; view = view->Parent()) {
        if (view == fEdge)
            return true;
    }
    return false;
}

void TBuilderDesignWindow::SetBuilder(Builder* builder) {
    fBuilder = builder;
    // The present size counts as known, so a report of that same size does not resize the
    // container.
    fKnownSize = BPoint(Bounds().Width(), Bounds().Height());
    fEdge->SetBuilder(builder);
    fView->SetBuilder(builder);
    if (builder != nullptr)
        fArrange->SetGridMarked(builder->gridOn());
}

// Only ever grows the window, each direction by itself: with the area's right edge at 399 and the
// container's at 449, the width grows by 50, while a height that already fits adds 0.
void TBuilderDesignWindow::ContainerResized() {
    const BRect area = fEdge->Bounds();
    const BRect needed = fView->Frame();
    if (needed.right <= area.right && needed.bottom <= area.bottom)
        return;
    // Recorded before ResizeTo, because FrameResized is told of the new size later and must find
    // it equal; otherwise the window's own growth would go back to the builder as a new container
    // size.
    fKnownSize = BPoint(Bounds().Width() + std::max(0.0f, needed.right - area.right),
        Bounds().Height() + std::max(0.0f, needed.bottom - area.bottom));
    ResizeTo(fKnownSize.x, fKnownSize.y);
}

void TBuilderDesignWindow::FrameResized(float width, float height) {
    BGeneralWindow::FrameResized(width, height);
    if (fBuilder == nullptr || BPoint(width, height) == fKnownSize)
        return;
    fKnownSize = BPoint(width, height);
    const BRect area = fEdge->Bounds();
    const BRect container = fView->Frame();
    // The container keeps its left top corner and is stretched to the area's far edges. With
    // area.right 499 and container.left 10, the width passed on is 489.
    fBuilder->containerResized(area.right - container.left, area.bottom - container.top);
}

// The order of the branches matters: a press is offered to the builder before the view under it,
// while a pointer move reaches the view first and the builder afterwards. Messages without a
// screen position skip the pointer branches.
void TBuilderDesignWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    if (fBuilder == nullptr) {
        BGeneralWindow::DispatchMessage(message, handler);
        return;
    }
    BPoint screenWhere;
    const bool pointed = message->FindPoint("screen_where", &screenWhere) == B_OK;
    // The view is looked up from the pointer's place instead of being taken from `handler`; for
    // other messages it stays null and InDesign answers false.
    BView* pressed = message->what == B_MOUSE_DOWN && pointed
                         ? FindView(ConvertFromScreen(screenWhere))
                         : nullptr;
    if (InDesign(pressed)) {
        int32 modifiers = 0;
        message->FindInt32("modifiers", &modifiers);
        // When pressOn returns false the press ends here and no view's mouse-down runs. When it
        // returns true, pressHandled must follow the dispatch, once the view's own mouse-down is
        // over.
        if (fBuilder->pressOn(pressed, screenWhere, (modifiers & B_SHIFT_KEY) != 0)) {
            BGeneralWindow::DispatchMessage(message, handler);
            fBuilder->pressHandled();
        }
        return;
    }
    // No return here: the builder hears of the release first, then the message still goes its
    // usual way below.
    if (message->what == B_MOUSE_UP && pointed)
        fBuilder->released(screenWhere);
    if (message->what == B_MOUSE_MOVED && pointed) {
        BGeneralWindow::DispatchMessage(message, handler);
        fBuilder->dragMovedTo(screenWhere);
        fBuilder->previewAt(screenWhere);
        return;
    }
    if (message->what == B_KEY_DOWN && KeyPressed(message))
        return;
    // The frame messages are dispatched before the builder is told, so the views' own handling of
    // them comes first.
    BGeneralWindow::DispatchMessage(message, handler);
    if (message->what == B_VIEW_MOVED || message->what == B_VIEW_RESIZED)
        fBuilder->framesReported();
}

// Each code taken here ends with a return; whatever the switch leaves is offered to Arranged, then
// to the base class.
void TBuilderDesignWindow::MessageReceived(BMessage* message) {
    if (fBuilder == nullptr) {
        BGeneralWindow::MessageReceived(message);
        return;
    }
    switch (message->what) {
        case builder::kSave:
            fBuilder->save();
            return;
        case builder::kGenerate:
            fBuilder->generate();
            return;
        case builder::kUndo:
            fBuilder->undo();
            return;
        case builder::kRedo:
            fBuilder->redo();
            return;
        case builder::kDelete:
            fBuilder->removeSelected();
            return;
        case builder::kRun:
            fBuilder->run();
            return;
        case builder::kNew:
        case builder::kOpen:
        case builder::kSaveAs:
            // The three codes share one call, and the code itself tells the builder which panel is
            // wanted.
            fBuilder->showFilePanel(message->what);
            return;
        case builder::kNewChosen:
        case builder::kOpenChosen:
        case builder::kSaveAsChosen:
            fBuilder->fileChosen(*message);
            return;
        case builder::kRunFailed:
        case builder::kRunStarted:
        case builder::kRunEnded:
            fBuilder->runReported(*message);
            return;
        case builder::kSelectAll:
            fBuilder->selectAll();
            return;
        case builder::kDuplicate:
            fBuilder->duplicateSelected();
            return;
        case B_CUT:
            fBuilder->cutSelected();
            return;
        case B_COPY:
            fBuilder->copySelected();
            return;
        case B_PASTE:
            fBuilder->paste();
            return;
        case builder::kEditProperty:
            EditReceived(message);
            return;
        case builder::kSelectComponent: {
            // A message without an id leaves 0, the code for no component.
            int32 id = 0;
            message->FindInt32("id", &id);
            fBuilder->choose(id);
            return;
        }
        case MSG_PROPERTY_EDITED: {
            const char* folder = nullptr;
            if (message->FindString(Builder::kOutputFolder, &folder) == B_OK)
                fBuilder->outputFolderChosen(folder);
            return;
        }
    }
    if (!Arranged(message))
        BGeneralWindow::MessageReceived(message);
}

// A known code counts as handled even when its field is missing: nothing is arranged, but the
// message does not go on to the base class.
bool TBuilderDesignWindow::Arranged(BMessage* message) {
    int32 value = 0;
    switch (message->what) {
        case builder::kAlign:
            if (message->FindInt32("alignment", &value) == B_OK)
                fBuilder->align(static_cast<Arrangement::Alignment>(value));
            return true;
        case builder::kDistribute:
            if (message->FindInt32("axis", &value) == B_OK)
                fBuilder->distribute(static_cast<Arrangement::Axis>(value));
            return true;
        case builder::kToggleGrid:
            fBuilder->toggleGrid();
            // The mark is read back from the builder after the toggle, so menu and builder cannot
            // disagree.
            fArrange->SetGridMarked(fBuilder->gridOn());
            return true;
    }
    return false;
}

// With a builder set the answer is false even when closing is allowed; the window can close only
// after SetBuilder(nullptr).
bool TBuilderDesignWindow::QuitRequested() {
    if (fBuilder == nullptr)
        return true;
    if (fBuilder->mayClose() && be_app != nullptr)
        be_app->PostMessage(B_QUIT_REQUESTED);
    return false;
}

bool TBuilderDesignWindow::KeyPressed(BMessage* message) {
    const char* bytes = "";
    int32 modifiers = 0;
    message->FindString("bytes", &bytes);
    message->FindInt32("modifiers", &modifiers);
    // Command combinations are left alone, so that they can still work as menu shortcuts.
    if ((modifiers & B_COMMAND_KEY) != 0)
        return false;
    // Shift+Left gives nudge(-10, 0), a plain Down nudge(0, 1); y grows downwards, so Up is the
    // negative one.
    const float step = (modifiers & B_SHIFT_KEY) != 0 ? kShiftStep : kStep;
    switch (bytes[0]) {
        case B_LEFT_ARROW:
            fBuilder->nudge(-step, 0);
            return true;
        case B_RIGHT_ARROW:
            fBuilder->nudge(step, 0);
            return true;
        case B_UP_ARROW:
            fBuilder->nudge(0, -step);
            return true;
        case B_DOWN_ARROW:
            fBuilder->nudge(0, step);
            return true;
        case B_DELETE:
        case B_BACKSPACE:
            fBuilder->removeSelected();
            return true;
    }
    return false;
}

void TBuilderDesignWindow::EditReceived(BMessage* message) {
    void* component = nullptr;
    const char* name = nullptr;
    const char* value = nullptr;
    if (!TBuilderPropertiesWindow::ReadEdit(message, &component, &name, &value))
        return;
    // An edit that does not say it was made in place is passed on as one that was not.
    bool inPlace = false;
    message->FindBool(TBuilderPropertiesWindow::kInPlace, &inPlace);
    fBuilder->edit(component, name, value, inPlace);
}
