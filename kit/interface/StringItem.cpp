#include <StringItem.h>

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
    : BListItem(outlineLevel, expanded) {
    BStringItem::SetText(text);
}

BStringItem::~BStringItem() = default;

void BStringItem::SetText(const char* text) {
    fHasText = text != nullptr;
    fText = fHasText ? text : "";
}

const char* BStringItem::Text() const {
    return fHasText ? fText.c_str() : nullptr;
}
