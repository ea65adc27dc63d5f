#include "PropertyListView.h"

#include "BuilderMessages.h"
#include "PropertyToolHandler.h"

#include <Handler.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Property.h>
#include <Window.h>

#include <cmath>

namespace {

const float kTop = 4;
const float kTextLeft = 6;
const float kBaseline = 10;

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
        DrawString(fRows[i]->Text(), BPoint(kTextLeft, RowFrame(i).top + kBaseline));
}

void TPropertyListView::MouseDown(BPoint where) {
    const int32 row = static_cast<int32>(std::floor((where.y - kTop) / kRowHeight));
    if (where.y < kTop || RowAt(row) == nullptr || Window() == nullptr)
        return;
    BMessage open(builder::kOpenEditor);
    open.AddInt32("row", row);
    Window()->PostMessage(&open);
}
