#include "PropertyListView.h"

#include "BuilderMessages.h"
#include "PropertyToolHandler.h"

#include <Handler.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Property.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace {

const float kTop = 4;
const float kTextLeft = 6;
const float kBaseline = 10;

// A decimal number loses the zeros ending its decimals, and the point when none is left.
std::string Shown(const std::string& value) {
    const std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t point = value.find('.');
    const auto allDigits = [&value](std::size_t from, std::size_t to) {
        return from < to && std::all_of(value.begin() + static_cast<std::ptrdiff_t>(from),
                                value.begin() + static_cast<std::ptrdiff_t>(to),
                                [](char c) { return c >= '0' && c <= '9'; });
    };
    if (point == std::string::npos || !allDigits(digits, point) ||
        !allDigits(point + 1, value.size()))
        return value;
    const std::size_t last = value.find_last_not_of('0');
    return value.substr(0, last == point ? point : last + 1);
}

}  // namespace

TPropertyListView::TPropertyListView(BRect frame)
    : BView(frame, "properties", B_FOLLOW_ALL_SIDES, B_WILL_DRAW) {
    SetViewColor(255, 255, 255);
}

TPropertyListView::~TPropertyListView() = default;

void TPropertyListView::SetProperties(BMessage* list) {
    fRows.clear();
    for (const auto& [name, value] : TPropertyToolHandler::StringFields(list))
        fRows.push_back(std::make_unique<TProperty>(name.c_str(), value.c_str(), 0, true));
    void* component = nullptr;
    fComponent = list->FindPointer("ComposantHandler", &component) == B_OK
                     ? static_cast<BHandler*>(component)
                     : nullptr;
    Invalidate();
}

int32 TPropertyListView::CountRows() const {
    return static_cast<int32>(fRows.size());
}

TProperty* TPropertyListView::RowAt(int32 index) const {
    return index >= 0 && index < CountRows() ? fRows[index].get() : nullptr;
}

int32 TPropertyListView::RowNamed(const char* name) const {
    for (int32 i = 0; i < CountRows(); i++) {
        if (fRows[i]->fName == name)
            return i;
    }
    return -1;
}

std::string TPropertyListView::RowText(int32 index) const {
    const TProperty* row = RowAt(index);
    return row != nullptr ? row->fName + " = " + Shown(row->fValue) : std::string();
}

BRect TPropertyListView::RowFrame(int32 index) const {
    const float top = kTop + index * kRowHeight;
    return BRect(0, top, Bounds().right, top + kRowHeight - 1);
}

BHandler* TPropertyListView::Component() const {
    return fComponent;
}

void TPropertyListView::Draw(BRect) {
    SetHighColor(ui_color(B_CONTROL_TEXT_COLOR));
    for (int32 i = 0; i < CountRows(); i++)
        DrawString(RowText(i).c_str(), BPoint(kTextLeft, RowFrame(i).top + kBaseline));
}

void TPropertyListView::MouseDown(BPoint where) {
    const int32 row = static_cast<int32>(std::floor((where.y - kTop) / kRowHeight));
    if (where.y < kTop || RowAt(row) == nullptr || Window() == nullptr)
        return;
    BMessage open(builder::kOpenEditor);
    open.AddInt32("row", row);
    Window()->PostMessage(&open);
}
