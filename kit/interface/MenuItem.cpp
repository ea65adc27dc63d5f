/*
 * Keeps one menu entry's state, draws it through the menu that holds it, and sends its message
 * when it is chosen. The item is not a view: drawing and measuring go to fMenu and need the item
 * to be in a menu, while the setters and Invoke also work outside one. A new label or shortcut can
 * change the item's width and so asks the menu for a new layout; enabling, marking and
 * highlighting just redraw the item's frame. ContentLocation gives the baseline that label, check
 * mark and shortcut share.
 */
#include <MenuItem.h>

#include <Menu.h>
#include <MenuBar.h>
#include <Window.h>

#include <cctype>
#include <cmath>

namespace {

// Where a column item's parts stand, from its left and right edges.
constexpr float kMarkLeft = 6;
constexpr float kContentLeft = 20;
constexpr float kRowContentLeft = 8;
constexpr float kShortcutRight = 8;
constexpr float kSubmenuArrowRight = 6;

// Mixes a colour halfway with the background and keeps its alpha. The sum is done in int, so it
// cannot overflow uint8, and the added 1 rounds halves up: 0 and 255 give 128.
rgb_color Faded(rgb_color colour, rgb_color back) {
    auto halfway = [](uint8 from, uint8 to) { return static_cast<uint8>((from + to + 1) / 2); };
    return rgb_color{halfway(colour.red, back.red), halfway(colour.green, back.green),
        halfway(colour.blue, back.blue), colour.alpha};
}

}  // namespace

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BInvoker(message, nullptr), fLabel(label != nullptr ? label : ""), fShortcut(shortcut),
      fModifiers(modifiers) {}

BMenuItem::BMenuItem(BMenu* menu, BMessage* message)
    : BInvoker(message, nullptr), fLabel(menu != nullptr ? menu->Name() : ""), fSubmenu(menu) {
    // The link back is what Superitem() relies on when a menu field labels its button.
    if (menu != nullptr)
        menu->fSuperitem = this;
}

BMenuItem::~BMenuItem() {
    // The item leaves its menu first, so that the menu keeps no pointer to a deleted item. The
    // submenu is owned and goes with it.
    if (fMenu != nullptr)
        fMenu->RemoveItem(this);
    delete fSubmenu;
}

void BMenuItem::SetLabel(const char* label) {
    fLabel = label != nullptr ? label : "";
    if (fMenu != nullptr)
        fMenu->InvalidateLayout();
}

void BMenuItem::SetEnabled(bool enabled) {
    fEnabled = enabled;
    if (fMenu != nullptr)
        fMenu->Invalidate(fFrame);
}

void BMenuItem::SetMarked(bool marked) {
    fMarked = marked;
    if (fMenu == nullptr)
        return;
    // fMarked is already set when the menu is told, so the menu finds this item marked. Clearing a
    // mark is not reported.
    if (marked)
        fMenu->ItemMarked(this);
    fMenu->Invalidate(fFrame);
}

void BMenuItem::SetTrigger(char trigger) {
    fTrigger = trigger;
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers) {
    fShortcut = shortcut;
    fModifiers = modifiers;
    if (fMenu != nullptr)
        fMenu->InvalidateLayout();
}

const char* BMenuItem::Label() const {
    return fLabel.c_str();
}

bool BMenuItem::IsEnabled() const {
    return fEnabled && (fMenu == nullptr || fMenu->IsEnabled());
}

bool BMenuItem::IsMarked() const {
    return fMarked;
}

char BMenuItem::Trigger() const {
    return fTrigger;
}

char BMenuItem::Shortcut(uint32* modifiers) const {
    if (modifiers != nullptr)
        *modifiers = fModifiers;
    return fShortcut;
}

BMenu* BMenuItem::Submenu() const {
    return fSubmenu;
}

BMenu* BMenuItem::Menu() const {
    return fMenu;
}

BRect BMenuItem::Frame() const {
    return fFrame;
}

status_t BMenuItem::Invoke(BMessage* message) {
    const BMessage* model = message != nullptr ? message : Message();
    if (model == nullptr)
        return B_BAD_VALUE;
    BMessage copy(*model);
    // AddInt32 appends to an existing name and a plain lookup returns the first value, so an older
    // "index" has to go. Working on a copy leaves the item's own message unchanged for the next
    // choice. An item outside a menu sends -1.
    copy.RemoveName("index");
    copy.AddInt32("index", fMenu != nullptr ? fMenu->IndexOf(this) : -1);
    BView* owner = fMenu != nullptr ? fMenu->RootOwner() : nullptr;
    // A target set on the item comes first. The fallback window is looked up at each call, so it
    // follows the menu to wherever its root owner is attached.
    const BMessenger target =
        IsTargetSet() ? Messenger() : BMessenger(owner != nullptr ? owner->Window() : nullptr);
    BMessage invocation;
    MakeInvocation(&copy, this, &invocation);
    return SendInvocation(&invocation, target);
}

void BMenuItem::GetContentSize(float* width, float* height) {
    font_height metrics;
    fMenu->GetFontHeight(&metrics);
    if (width != nullptr)
        *width = std::ceil(fMenu->StringWidth(Label()));
    if (height != nullptr)
        *height = std::ceil(metrics.ascent + metrics.descent);
}

void BMenuItem::DrawContent() {
    fMenu->DrawString(Label(), ContentLocation());
}

void BMenuItem::Draw() {
    const rgb_color back = ui_color(
        fSelected && IsEnabled() ? B_MENU_SELECTED_BACKGROUND_COLOR : B_MENU_BACKGROUND_COLOR);
    fMenu->SetHighColor(back);
    fMenu->FillRect(fFrame);
    // Text edges are blended with the low colour, so it has to match the background just filled.
    fMenu->SetLowColor(back);
    const rgb_color text =
        ui_color(fSelected ? B_MENU_SELECTED_ITEM_TEXT_COLOR : B_MENU_ITEM_TEXT_COLOR);
    fMenu->SetHighColor(IsEnabled() ? text : Faded(text, back));
    const bool column = fMenu->Layout() != B_ITEMS_IN_ROW;
    const BPoint content = ContentLocation();
    if (column && fMarked) {
        // A check mark in the room left of the label.
        const float base = content.y - 2;
        // The mark spans 6 to 15 units from the frame's left edge, clear of the label at 20. The
        // one-point StrokeLine goes on from the end of the line before. The pen belongs to the
        // menu's view, so its size is set back to 1 for what is drawn next.
        fMenu->SetPenSize(2);
        fMenu->StrokeLine(
            BPoint(fFrame.left + kMarkLeft, base - 3), BPoint(fFrame.left + kMarkLeft + 3, base));
        fMenu->StrokeLine(BPoint(fFrame.left + kMarkLeft + 9, base - 8));
        fMenu->SetPenSize(1);
    }
    DrawContent();
    if (column && fShortcut != 0) {
        const std::string shortcut = ShortcutText();
        // The shortcut is aligned to the right: with the frame's right edge at 120 and text 40
        // wide it starts at 120 - 8 - 40 = 72.
        fMenu->DrawString(shortcut.c_str(),
            BPoint(
                fFrame.right - kShortcutRight - fMenu->StringWidth(shortcut.c_str()), content.y));
    }
    if (column && fSubmenu != nullptr) {
        const float x = fFrame.right - kSubmenuArrowRight;
        const float y = (fFrame.top + fFrame.bottom) / 2;
        fMenu->FillTriangle(BPoint(x, y), BPoint(x - 4, y - 4), BPoint(x - 4, y + 4));
    }
}

void BMenuItem::Highlight(bool highlighted) {
    fSelected = highlighted;
    if (fMenu != nullptr)
        fMenu->Invalidate(fFrame);
}

bool BMenuItem::IsSelected() const {
    return fSelected;
}

BPoint BMenuItem::ContentLocation() const {
    font_height metrics;
    fMenu->GetFontHeight(&metrics);
    const float text = std::ceil(metrics.ascent + metrics.descent);
    const float left = fMenu->Layout() == B_ITEMS_IN_ROW ? kRowContentLeft : kContentLeft;
    // The baseline row: the text row centred in the item, the glyphs' bottom at its ascent.
    const float top = fFrame.top + std::floor((fFrame.Height() + 1 - text) / 2);
    // In an item 20 rows high, text 12 high with an ascent of 9 starts 4 below the top, which puts
    // the baseline at 4 + 9 - 1 = 12.
    return BPoint(fFrame.left + left, top + std::round(metrics.ascent) - 1);
}

std::string BMenuItem::ShortcutText() const {
    std::string text;
    if ((fModifiers & B_SHIFT_KEY) != 0)
        text += "Shift+";
    if ((fModifiers & B_OPTION_KEY) != 0)
        text += "Alt+";
    // Ctrl is added without a test because a shortcut needs the command key in any case: 's' with
    // B_SHIFT_KEY reads "Shift+Ctrl+S".
    text += "Ctrl+";
    // A plain char can be negative, for which toupper is undefined, hence the cast to unsigned
    // char.
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(fShortcut)));
    return text;
}
