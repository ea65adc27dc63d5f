/*
 * Wraps a target view in a frame with a border and optional scroll bars. The constructor grows the
 * target's frame by the border and the bars to get its own, then moves the target inside and adds
 * it and the bars as children. Each bar is given the target, so scrolling runs between those two,
 * and this class afterwards just draws the border and hands out the views.
 */
#include <ScrollView.h>

namespace {

// The frame that holds the target, its border and its bars, in the target's parent.
BRect OuterFrame(BView* target, bool horizontal, bool vertical, float border) {
    BRect frame = target != nullptr ? target->Frame() : BRect(0, 0, 0, 0);
    frame.InsetBy(-border, -border);
    if (vertical)
        frame.right += B_V_SCROLL_BAR_WIDTH;
    if (horizontal)
        frame.bottom += B_H_SCROLL_BAR_HEIGHT;
    return frame;
}

}  // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
    bool horizontal, bool vertical, border_style border)
    : BView(OuterFrame(target, horizontal, vertical, BorderWidth(border)), name, resizingMode,
          flags | B_WILL_DRAW | B_FRAME_EVENTS),
      fTarget(target), fBorder(border) {
    const float inset = BorderWidth(border);
    const BRect bounds = Bounds();
    if (target != nullptr) {
        // The target's old place has already gone into the base class's frame, so it may move now;
        // from here on its frame is in the scroll view's coordinates.
        target->MoveTo(inset, inset);
        AddChild(target);
    }
    // The bars stand inside the border, beside the target, and meet at a corner square.
    const float right = bounds.right - inset;
    const float bottom = bounds.bottom - inset;
    if (vertical) {
        // For a target 100 units wide with a fancy border, the bounds run from 0 to 117: the
        // target covers 2 to 101 and the bar 102 to 115. The range of 0 to 0 leaves the bar
        // without a thumb until SetRange widens it.
        fVerticalBar = new BScrollBar(BRect(right - B_V_SCROLL_BAR_WIDTH + 1, inset, right,
                                          bottom - (horizontal ? B_H_SCROLL_BAR_HEIGHT : 0)),
            "_VSB_", target, 0, 0, B_VERTICAL);
        AddChild(fVerticalBar);
    }
    if (horizontal) {
        fHorizontalBar = new BScrollBar(BRect(inset, bottom - B_H_SCROLL_BAR_HEIGHT + 1,
                                            right - (vertical ? B_V_SCROLL_BAR_WIDTH : 0), bottom),
            "_HSB_", target, 0, 0, B_HORIZONTAL);
        AddChild(fHorizontalBar);
    }
    // Called last, when ScrollBar() can already return the bars.
    if (target != nullptr)
        target->TargetedByScrollView(this);
}

BScrollView::~BScrollView() = default;

BScrollBar* BScrollView::ScrollBar(orientation posture) const {
    return posture == B_HORIZONTAL ? fHorizontalBar : fVerticalBar;
}

BView* BScrollView::Target() const {
    return fTarget;
}

void BScrollView::SetBorder(border_style border) {
    fBorder = border;
    Invalidate();
}

border_style BScrollView::Border() const {
    return fBorder;
}

status_t BScrollView::SetBorderHighlighted(bool highlighted) {
    // Only the fancy border has an inner line to take the highlight colour.
    if (fBorder != B_FANCY_BORDER)
        return B_ERROR;
    fHighlighted = highlighted;
    Invalidate();
    return B_OK;
}

bool BScrollView::IsBorderHighlighted() const {
    return fHighlighted;
}

void BScrollView::Draw(BRect) {
    const BRect bounds = Bounds();
    if (fBorder == B_NO_BORDER)
        return;
    if (fBorder == B_PLAIN_BORDER) {
        SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
        StrokeRect(bounds);
        return;
    }
    // A groove: the outer edge shaded, the inner one dark or, highlighted, the focus colour.
    const rgb_color panel = ViewColor();
    SetHighColor(static_cast<uint8>(panel.red * 0.6), static_cast<uint8>(panel.green * 0.6),
        static_cast<uint8>(panel.blue * 0.6));
    StrokeRect(bounds);
    SetHighColor(
        fHighlighted ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : ui_color(B_CONTROL_BORDER_COLOR));
    StrokeRect(bounds.InsetByCopy(1, 1));
}

float BScrollView::BorderWidth(border_style border) {
    return border == B_FANCY_BORDER ? 2 : (border == B_PLAIN_BORDER ? 1 : 0);
}
