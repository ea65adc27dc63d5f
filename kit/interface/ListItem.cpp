/*
 * Holds the state of one list item: flags, outline level and size. The setters only store their
 * value and redraw nothing, so showing a change is up to the caller. Drawing and measuring are
 * virtual, for derived items to supply.
 */
#include <ListItem.h>

#include <View.h>

BListItem::BListItem(uint32 outlineLevel, bool expanded)
    : fOutlineLevel(outlineLevel), fExpanded(expanded) {}

BListItem::~BListItem() = default;

uint32 BListItem::OutlineLevel() const {
    return fOutlineLevel;
}

bool BListItem::IsExpanded() const {
    return fExpanded;
}

void BListItem::SetExpanded(bool expanded) {
    fExpanded = expanded;
}

bool BListItem::IsSelected() const {
    return fSelected;
}

void BListItem::Select() {
    fSelected = true;
}

void BListItem::Deselect() {
    fSelected = false;
}

bool BListItem::IsEnabled() const {
    return fEnabled;
}

void BListItem::SetEnabled(bool enabled) {
    fEnabled = enabled;
}

float BListItem::Height() const {
    return fHeight;
}

float BListItem::Width() const {
    return fWidth;
}

void BListItem::SetHeight(float height) {
    fHeight = height;
}

void BListItem::SetWidth(float width) {
    fWidth = width;
}

void BListItem::DrawItem(BView*, BRect, bool) {}

// The height stays 0 until SetHeight is called, so an item that draws needs to set one. Without an
// owner the width is kept.
void BListItem::Update(BView* owner, const BFont*) {
    if (owner != nullptr)
        fWidth = owner->Bounds().Width();
}
