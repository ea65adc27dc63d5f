/*
 * Computes the mark's square and a control's preferred size from fixed margins.
 */
#include <MarkLayout.h>

#include <View.h>

#include <cmath>

namespace {

constexpr float kMarkLeft = 1;  // clear of the focus mark on the left edge
constexpr float kMarkSize = 12;
constexpr float kRightMargin = 2;
constexpr float kHeight = 16;

}  // namespace

BRect MarkLayout::Mark(BRect bounds) {
    // BRect edges are inclusive, so bounds of height 15 cover 16 units and the mark runs from 2 to
    // 13; floor keeps it on whole coordinates.
    const float top = std::floor((bounds.Height() + 1 - kMarkSize) / 2);
    return BRect(kMarkLeft, top, kMarkLeft + kMarkSize - 1, top + kMarkSize - 1);
}

void MarkLayout::PreferredSize(
    const BView* view, const char* label, float* width, float* height) {
    if (width != nullptr) {
        *width = label != nullptr ? kLabelLeft + std::ceil(view->StringWidth(label)) + kRightMargin
                                  : kMarkLeft + kMarkSize + kRightMargin;
    }
    if (height != nullptr)
        *height = kHeight;
}
