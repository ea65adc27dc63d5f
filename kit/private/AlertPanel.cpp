/*
 * Lays out and paints an alert's text area and icon from one set of constants. The static helpers
 * derive the text's left edge and the content's bottom from the margins and the icon rectangle, so
 * they can be asked before a panel exists. SetText fills and resizes the child text view, and the
 * height it returns is what ContentBottom takes. Draw paints the stripe and icon according to the
 * type fixed at construction.
 */
#include <AlertPanel.h>

#include <TextView.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMargin = 10;
constexpr float kTextTop = 10;
constexpr float kStripeWidth = 30;
// Both edges count in a BRect, so the icon is 32 by 32 units; it starts over the stripe (0 to 29)
// and reaches past it.
const BRect kIcon(18, 6, 49, 37);

const rgb_color kStripe = {184, 184, 184, 255};
const rgb_color kInfoBlue = {0, 96, 192, 255};
const rgb_color kIdeaYellow = {255, 224, 64, 255};
const rgb_color kWarningYellow = {255, 203, 0, 255};
const rgb_color kStopRed = {204, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kGrey = {128, 128, 128, 255};

}  // namespace

// With an icon the text starts at 49 + 10 + 1 = 60, without one at 10.
float AlertPanel::TextLeft(alert_type type) {
    return type == B_EMPTY_ALERT ? kMargin : kIcon.right + kMargin + 1;
}

// A text 14 high ends at 24, above the icon's bottom, so an alert with an icon yields 37; a text
// 50 high yields 60 for either kind.
float AlertPanel::ContentBottom(alert_type type, float textHeight) {
    const float textBottom = kTextTop + textHeight;
    return type == B_EMPTY_ALERT ? textBottom : std::max(textBottom, kIcon.bottom);
}

AlertPanel::AlertPanel(BRect frame, alert_type type)
    : BView(frame, "_panel_", B_FOLLOW_ALL, B_WILL_DRAW), fType(type) {
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    // The rectangle has no height yet because SetText sets it; in a panel 300 wide with an icon,
    // the text runs from 60 to 290.
    const BRect text(TextLeft(type), kTextTop, frame.Width() - kMargin, kTextTop);
    fTextView = new BTextView(text, "_tv_", text.OffsetToCopy(0, 0),
        B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW);
    fTextView->SetViewColor(ViewColor());
    const rgb_color colour = ui_color(B_PANEL_TEXT_COLOR);
    fTextView->SetFontAndColor(nullptr, B_FONT_ALL, &colour);
    fTextView->MakeEditable(false);
    fTextView->MakeSelectable(false);
    AddChild(fTextView);
}

float AlertPanel::SetText(const std::string& text) {
    fTextView->SetText(text.c_str());
    // Measured after the text is set, since the wrapping decides how many lines there are.
    const float height = fTextView->TextHeight(0, fTextView->CountLines() - 1);
    // A view of height h covers h + 1 units, so 30 units of text need a height of 29.
    fTextView->ResizeTo(fTextView->Bounds().Width(), height - 1);
    return height;
}

BTextView* AlertPanel::TextView() const {
    return fTextView;
}

void AlertPanel::Draw(BRect) {
    if (fType == B_EMPTY_ALERT)
        return;
    // The stripe goes first because the icon overlaps it.
    SetHighColor(kStripe);
    FillRect(BRect(0, 0, kStripeWidth - 1, Bounds().bottom));
    DrawIcon(kIcon);
}

void AlertPanel::DrawIcon(BRect icon) {
    // Rounded down to a whole unit: (18 + 49) / 2 = 33.5 becomes 33, so strokes of middle - 2 to
    // middle + 2 cover 31 to 35.
    const float middle = std::floor((icon.left + icon.right) / 2);
    switch (fType) {
        case B_INFO_ALERT:
            // A white "i" on a blue disc.
            SetHighColor(kInfoBlue);
            FillEllipse(icon);
            SetHighColor(kWhite);
            FillEllipse(BRect(middle - 2, icon.top + 6, middle + 2, icon.top + 10));
            FillRect(BRect(middle - 2, icon.top + 13, middle + 2, icon.bottom - 6));
            return;
        case B_IDEA_ALERT:
            // A bulb: a yellow globe on a grey base.
            SetHighColor(kGrey);
            FillRect(BRect(middle - 5, icon.bottom - 9, middle + 5, icon.bottom));
            SetHighColor(kIdeaYellow);
            // Drawn after the base, whose top (28) lies under the globe's bottom (29), so the two
            // join without a gap.
            FillEllipse(BRect(icon.left + 4, icon.top, icon.right - 4, icon.bottom - 8));
            SetHighColor(kBlack);
            StrokeEllipse(BRect(icon.left + 4, icon.top, icon.right - 4, icon.bottom - 8));
            return;
        case B_WARNING_ALERT: {
            // A black "!" in a yellow triangle edged in black.
            const BPoint apex(middle, icon.top + 1);
            const BPoint left(icon.left, icon.bottom - 1);
            const BPoint right(icon.right, icon.bottom - 1);
            SetHighColor(kWarningYellow);
            FillTriangle(apex, left, right);
            SetHighColor(kBlack);
            StrokeLine(apex, left);
            StrokeLine(left, right);
            StrokeLine(right, apex);
            DrawExclamation(icon);
            return;
        }
        case B_STOP_ALERT:
            // A white "!" on a red disc.
            SetHighColor(kStopRed);
            FillEllipse(icon);
            SetHighColor(kWhite);
            DrawExclamation(icon);
            return;
        case B_EMPTY_ALERT:
            return;
    }
}

void AlertPanel::DrawExclamation(BRect icon) {
    const float middle = std::floor((icon.left + icon.right) / 2);
    FillRect(BRect(middle - 2, icon.top + 8, middle + 2, icon.bottom - 12));
    FillRect(BRect(middle - 2, icon.bottom - 8, middle + 2, icon.bottom - 4));
}
