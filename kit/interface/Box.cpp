/*
 * Draws a group frame whose top edge runs through the middle of its label. The label is either a
 * text or a child view, not both: each SetLabel drops the other kind first. TopEdge, LabelHeight
 * and InnerFrame work the geometry out from the current label on each call, so a new label needs
 * only a redraw to move the edge.
 */
#include <Box.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLabelLeft = 10;  // where the label starts in the top edge
constexpr float kLabelPadding = 2;  // the gap cut into the edge on each side of the label

// A shade of `colour` towards black, for the etched border's shadow.
rgb_color Darker(rgb_color colour) {
    // The product is an int, so it does not wrap at 255: 216 * 6 / 10 gives 129.
    auto dark = [](uint8 value) { return static_cast<uint8>(value * 6 / 10); };
    return rgb_color{dark(colour.red), dark(colour.green), dark(colour.blue), colour.alpha};
}

const rgb_color kLight = {255, 255, 255, 255};

}  // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags), fBorder(border) {}

BBox::~BBox() = default;

void BBox::SetBorder(border_style border) {
    fBorder = border;
    Invalidate();
}

border_style BBox::Border() const {
    return fBorder;
}

void BBox::SetLabel(const char* label) {
    RemoveLabelView();
    // NULL and "" differ: an empty text still takes the font's height and cuts the edge.
    fHasLabel = label != nullptr;
    fLabel = fHasLabel ? label : "";
    Invalidate();
}

status_t BBox::SetLabel(BView* viewLabel) {
    RemoveLabelView();
    fHasLabel = false;
    fLabel.clear();
    if (viewLabel != nullptr) {
        viewLabel->MoveTo(kLabelLeft, 0);
        AddChild(viewLabel);
        fLabelView = viewLabel;
    }
    Invalidate();
    return B_OK;
}

const char* BBox::Label() const {
    return fHasLabel ? fLabel.c_str() : nullptr;
}

BView* BBox::LabelView() const {
    return fLabelView;
}

void BBox::Draw(BRect) {
    const BRect bounds = Bounds();
    DrawFrame(BRect(bounds.left, TopEdge(), bounds.right, bounds.bottom));
    if (!fHasLabel)
        return;
    font_height height;
    GetFontHeight(&height);
    const float width = std::ceil(StringWidth(fLabel.c_str()));
    const float rows = LabelHeight();
    // The edge is cut where the label stands.
    SetHighColor(ViewColor());
    // Filled after the frame is stroked, to wipe the edge: a label 40 wide clears columns 8 to 51,
    // two spare on each side.
    FillRect(BRect(kLabelLeft - kLabelPadding, 0, kLabelLeft + width + kLabelPadding - 1, rows));
    SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    DrawString(fLabel.c_str(), BPoint(kLabelLeft, std::round(height.ascent) - 1));
}

void BBox::AttachedToWindow() {
    if (BView* parent = Parent()) {
        SetViewColor(parent->ViewColor());
        SetLowColor(parent->ViewColor());
    }
}

BRect BBox::InnerFrame() {
    const float border = fBorder == B_FANCY_BORDER ? 2 : (fBorder == B_PLAIN_BORDER ? 1 : 0);
    BRect frame = Bounds().InsetByCopy(border, border);
    // With a fancy border and a 15-row text the edge is at row 7 and its lines end before 9, but
    // the label reaches further, so the top is 15.
    frame.top = std::max(frame.top, std::max(TopEdge() + border, LabelHeight()));
    return frame;
}

float BBox::TopEdge() const {
    return std::floor(LabelHeight() / 2);
}

float BBox::LabelHeight() const {
    if (fLabelView != nullptr)
        return fLabelView->Bounds().Height() + 1;
    if (!fHasLabel)
        return 0;
    font_height height;
    GetFontHeight(&height);
    return std::ceil(height.ascent + height.descent);
}

void BBox::DrawFrame(BRect frame) {
    switch (fBorder) {
        case B_NO_BORDER:
            return;
        case B_PLAIN_BORDER:
            SetHighColor(Darker(ViewColor()));
            StrokeRect(frame);
            return;
        case B_FANCY_BORDER:
            // A groove: the shadow's rectangle, and the light one a unit right and down of it.
            SetHighColor(kLight);
            // The shadow is stroked second and wins where the two rectangles cross.
            StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom));
            SetHighColor(Darker(ViewColor()));
            StrokeRect(BRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
            return;
    }
}

void BBox::RemoveLabelView() {
    if (fLabelView == nullptr)
        return;
    // Detached before the delete, so that the child list does not keep a deleted view.
    RemoveChild(fLabelView);
    delete fLabelView;
    fLabelView = nullptr;
}
