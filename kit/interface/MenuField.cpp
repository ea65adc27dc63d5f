/*
 * Places a label and a one-item menu bar side by side, split at fDivider, and leaves opening and
 * choosing to the bar. Init builds the bar and gives it the menu, whose superitem then carries the
 * button's text. ButtonFrame derives the button's place from the divider, the font and the bounds;
 * Init, SetDivider and Draw share it, which keeps label and button in line.
 */
#include <MenuField.h>

#include <Window.h>

#include <cmath>

namespace {

// The label's baseline and the divider's room after it, as the text control has them.
constexpr float kLabelLeft = 2;
constexpr float kDividerGap = 5;

}  // namespace

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
    uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {
    Init(label, menu);
}

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool,
    uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags) {
    Init(label, menu);
}

BMenuField::~BMenuField() = default;

void BMenuField::Init(const char* label, BMenu* menu) {
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
    // A label 40.3 wide gives 41 + 5 = 46. An empty string still counts as a label and gives 5,
    // while null gives 0 and puts the button at the left edge.
    fDivider = fHasLabel ? std::ceil(StringWidth(label)) + kDividerGap : 0;
    fMenu = menu;
    // ButtonFrame reads the divider, so that has to be set by now. The bar is told not to fit its
    // own height, as the frame already has it.
    fMenuBar = new BMenuBar(
        ButtonFrame(), "_mc_mb_", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false);
    if (menu != nullptr) {
        // The menu gets its superitem here, so the label can be set on it from this point on and
        // not earlier.
        fMenuBar->AddItem(menu);
        // The button shows the marked item's label from the start.
        if (BMenuItem* marked = menu->FindMarked(); marked != nullptr && menu->IsLabelFromMarked())
            menu->Superitem()->SetLabel(marked->Label());
    }
    AddChild(fMenuBar);
}

BMenu* BMenuField::Menu() const {
    return fMenu;
}

BMenuBar* BMenuField::MenuBar() const {
    return fMenuBar;
}

BMenuItem* BMenuField::MenuItem() const {
    return fMenu != nullptr ? fMenu->Superitem() : nullptr;
}

void BMenuField::SetLabel(const char* label) {
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
    Invalidate();
}

const char* BMenuField::Label() const {
    return fHasLabel ? fLabel.c_str() : nullptr;
}

void BMenuField::SetEnabled(bool on) {
    fEnabled = on;
    // The bar's item is disabled along with it, because BMenuItem::IsEnabled also asks its menu;
    // the bar then ignores presses.
    if (fMenuBar != nullptr)
        fMenuBar->SetEnabled(on);
    Invalidate();
}

bool BMenuField::IsEnabled() const {
    return fEnabled;
}

void BMenuField::SetDivider(float dividing) {
    fDivider = dividing;
    const BRect button = ButtonFrame();
    fMenuBar->MoveTo(button.LeftTop());
    fMenuBar->ResizeTo(button.Width(), button.Height());
    Invalidate();
}

float BMenuField::Divider() const {
    return fDivider;
}

void BMenuField::SetAlignment(alignment label) {
    fAlignment = label;
    Invalidate();
}

alignment BMenuField::Alignment() const {
    return fAlignment;
}

void BMenuField::AttachedToWindow() {
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
    fMenuBar->SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
}

void BMenuField::Draw(BRect) {
    if (!fHasLabel)
        return;
    const float width = StringWidth(fLabel.c_str());
    float x = kLabelLeft;
    // With a divider of 45 and a label 40 wide, right alignment starts at 45 - 5 - 40 = 0 and
    // centring at 2.5.
    if (fAlignment == B_ALIGN_RIGHT)
        x = fDivider - kDividerGap - width;
    else if (fAlignment == B_ALIGN_CENTER)
        x = (fDivider - width) / 2;
    font_height metrics;
    GetFontHeight(&metrics);
    const BRect button = ButtonFrame();
    const float text = std::ceil(metrics.ascent + metrics.descent);
    // The text is centred on the button, not on the whole field: a button of height 19 has 20
    // rows, so text 12 high starts (20 - 12) / 2 = 4 below its top.
    const float top = button.top + std::floor((button.Height() + 1 - text) / 2);
    SetHighColor(fEnabled ? ui_color(B_CONTROL_TEXT_COLOR) : ui_color(B_CONTROL_BORDER_COLOR));
    DrawString(fLabel.c_str(), BPoint(x, top + std::round(metrics.ascent) - 1));
}

void BMenuField::GetPreferredSize(float* width, float* height) {
    float barWidth = 0;
    float barHeight = 0;
    fMenuBar->GetPreferredSize(&barWidth, &barHeight);
    if (width != nullptr)
        *width = fDivider + barWidth + 20;
    if (height != nullptr)
        *height = std::max(Bounds().Height(), 19.0f);
}

BRect BMenuField::ButtonFrame() const {
    const BRect bounds = Bounds();
    font_height metrics;
    GetFontHeight(&metrics);
    const float height = std::ceil(metrics.ascent + metrics.descent) + 7;
    // A field lower than the text needs cuts the button off at its own bottom; in a taller one the
    // button stays at the top.
    return BRect(fDivider, 0, bounds.right, std::min(bounds.bottom, height));
}
