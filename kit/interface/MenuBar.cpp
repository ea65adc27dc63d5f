/*
 * Turns presses, pointer moves and arrow steps on a row of titles into calls on MenuSession, which
 * keeps track of the open menu. Menus are opened through OpenTitle, which highlights the title and
 * starts the session; kClosed and kStepTitle messages come back through MessageReceived to clear
 * the highlight or move to another title. Whether a menu is open is asked of MenuSession each time
 * and not stored here. The same class serves as a menu field's button, told apart by its parent
 * view.
 */
#include <MenuBar.h>

#include <MenuField.h>
#include <MenuSession.h>
#include <Window.h>

#include <cmath>

namespace {

// The text row and the room above and below it.
constexpr float kBarPadding = 8;

// A view without a parent gives a null pointer, and dynamic_cast of null is null, so such a bar
// counts as an ordinary one.
bool InField(const BView* view) {
    return dynamic_cast<const BMenuField*>(view->Parent()) != nullptr;
}

}  // namespace

BMenuBar::BMenuBar(
    BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit)
    : BMenu(name, layout) {
    if (resizeToFit) {
        font_height metrics;
        GetFontHeight(&metrics);
        // Rect edges are inclusive, so one unit comes off: text 12 high gives bottom = top + 19,
        // which covers 20 rows.
        frame.bottom = frame.top + std::ceil(metrics.ascent + metrics.descent) + kBarPadding - 1;
    }
    MoveTo(frame.LeftTop());
    ResizeTo(frame.Width(), frame.Height());
    SetResizingMode(resizingMode);
    SetFlags(B_WILL_DRAW | B_FRAME_EVENTS);
}

BMenuBar::~BMenuBar() = default;

void BMenuBar::SetBorder(menu_bar_border border) {
    fBorder = border;
    Invalidate();
}

menu_bar_border BMenuBar::Border() const {
    return fBorder;
}

void BMenuBar::StartMenuBar(int32 menuIndex, bool sticky, bool, BRect*) {
    BMenuItem* title = ItemAt(menuIndex);
    if (title == nullptr || !title->IsEnabled() || title->Submenu() == nullptr)
        return;
    // OpenTitle comes first because the stickiness and the highlight apply to the session it
    // starts.
    OpenTitle(title);
    MenuSession::SetSticky(sticky);
    MenuSession::HighlightFirst();
}

void BMenuBar::AttachedToWindow() {
    BMenu::AttachedToWindow();
    // A menu field's button must not claim the window's shortcuts, and a bar attached later leaves
    // an earlier key menu bar in place.
    if (!InField(this) && Window()->KeyMenuBar() == nullptr)
        Window()->SetKeyMenuBar(this);
}

void BMenuBar::DetachedFromWindow() {
    // The menu is closed and the window's pointer to this bar cleared before the base class
    // detaches; otherwise the window would keep a key menu bar that has left it.
    if (MenuSession::OpenMenu(this) != nullptr)
        MenuSession::Close();
    if (Window()->KeyMenuBar() == this)
        Window()->SetKeyMenuBar(nullptr);
    BMenu::DetachedFromWindow();
}

void BMenuBar::Draw(BRect updateRect) {
    const BRect bounds = Bounds();
    SetHighColor(ui_color(B_MENU_BACKGROUND_COLOR));
    FillRect(bounds);
    // The frame, arrow and edge lines are drawn after the base class, so that the items'
    // backgrounds cannot cover them.
    BMenu::Draw(updateRect);
    if (InField(this)) {
        // A menu field's button: framed, with an arrow pointing down at the right.
        SetHighColor(ui_color(B_MENU_SELECTED_BORDER_COLOR));
        StrokeRect(bounds);
        const float x = bounds.right - 7;
        const float y = (bounds.top + bounds.bottom) / 2;
        SetHighColor(ui_color(B_MENU_ITEM_TEXT_COLOR));
        FillTriangle(BPoint(x - 3, y - 1), BPoint(x + 3, y - 1), BPoint(x, y + 2));
        return;
    }
    // A light edge above and a dark one below, as the platform's bar has.
    SetHighColor(255, 255, 255);
    StrokeLine(bounds.LeftTop(), bounds.RightTop());
    SetHighColor(ui_color(B_MENU_SELECTED_BORDER_COLOR));
    StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}

void BMenuBar::MouseDown(BPoint where) {
    BMenuItem* title = TitleAt(where);
    if (title == nullptr || !title->IsEnabled())
        return;
    // Pointer events keep coming until the button is released, so MouseMoved and MouseUp still
    // arrive when the press is dragged off the bar into the menu.
    SetMouseEventMask(B_POINTER_EVENTS);
    if (title->Submenu() != nullptr && MenuSession::OpenMenu(this) == title->Submenu()) {
        MenuSession::Close();
        return;
    }
    if (title->Submenu() != nullptr)
        OpenTitle(title);
    else
        SelectItem(title);
}

void BMenuBar::MouseMoved(BPoint where, uint32, const BMessage*) {
    if (MenuSession::OpenMenu(this) == nullptr)
        return;
    if (MenuSession::PointerAt(ConvertToScreen(where)))
        return;
    BMenuItem* title = Bounds().Contains(where) ? ItemAt(where) : nullptr;
    if (title != nullptr && title->IsEnabled() && title->Submenu() != nullptr &&
        title->Submenu() != MenuSession::OpenMenu(this)) {
        // Stickiness is read before the switch and put back after it, so moving along the bar
        // keeps the same mode from title to title.
        const bool sticky = MenuSession::IsSticky();
        OpenTitle(title);
        MenuSession::SetSticky(sticky);
    }
}

void BMenuBar::MouseUp(BPoint where) {
    BMenuItem* title = ItemAt(where);
    if (MenuSession::OpenMenu(this) == nullptr) {
        // A title without a menu is chosen by a click on it.
        if (title != nullptr && title->fSelected && title->Submenu() == nullptr &&
            title->IsEnabled())
            title->Invoke();
        SelectItem(nullptr);
        return;
    }
    if (MenuSession::ReleasedAt(ConvertToScreen(where)))
        return;
    // Let go on the bar, the menu stays open for a click; anywhere else it closes.
    if (Bounds().Contains(where))
        MenuSession::SetSticky(true);
    else
        MenuSession::Close();
}

void BMenuBar::MessageReceived(BMessage* message) {
    if (message->what == MenuSession::kClosed) {
        // Another title may have been opened by the time this message is handled; its highlight
        // must then stay.
        if (MenuSession::OpenMenu(this) == nullptr)
            SelectItem(nullptr);
        return;
    }
    if (message->what == MenuSession::kStepTitle) {
        int32 direction = 1;
        message->FindInt32("direction", &direction);
        StepTitle(direction);
        return;
    }
    BMenu::MessageReceived(message);
}

void BMenuBar::OpenTitle(BMenuItem* title) {
    SelectItem(title);
    const BPoint below = ConvertToScreen(title->Frame().LeftBottom()) + BPoint(0, 1);
    // In radio mode the choice is marked before it is invoked, so the mark is already in place
    // when the message goes out.
    MenuSession::Open(this, title->Submenu(), below, [](BMenuItem* chosen) {
        if (chosen->Menu() != nullptr && chosen->Menu()->IsRadioMode())
            chosen->SetMarked(true);
        chosen->Invoke();
    });
}

void BMenuBar::StepTitle(int32 direction) {
    BMenu* open = MenuSession::OpenMenu(this);
    const int32 count = CountItems();
    int32 index = 0;
    // With no menu open the index runs up to count, and the step is ignored.
    while (index < count && (open == nullptr || ItemAt(index)->Submenu() != open))
        index++;
    if (index == count)
        return;
    // Adding count * step keeps the sum from going negative: with 3 titles, index 0 and direction
    // -1, the first step gives (0 - 1 + 3) % 3 = 2, the last title. Stopping before count leaves
    // out the open title itself, so nothing changes when no other title can be opened.
    for (int32 step = 1; step < count; step++) {
        BMenuItem* title = ItemAt((index + direction * step + count * step) % count);
        if (title->IsEnabled() && title->Submenu() != nullptr) {
            StartMenuBar(IndexOf(title));
            return;
        }
    }
}

BMenuItem* BMenuBar::TitleAt(BPoint where) const {
    // A menu field's button opens its menu wherever it is pressed.
    if (InField(this) && Bounds().Contains(where))
        return ItemAt(0);
    return ItemAt(where);
}
