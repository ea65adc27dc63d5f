/*
 * Keeps the properties and their row views in two parallel vectors, in step with the lists sent
 * for a component. SetProperties works out which rows a list calls for, then either hands new
 * values to the standing rows or rebuilds them all. SetTypes changes no row itself, so it has to
 * come before the list it is meant for. Whatever changes a row's height needs LayOut afterwards,
 * which restacks the rows and sets the scroll bar.
 */
#include "PropertyListView.h"

#include "PropertyRowView.h"
#include "PropertyToolHandler.h"

#include <Message.h>
#include <Property.h>
#include <ScrollBar.h>

#include <algorithm>

namespace {

const float kTop = 4;

using Fields = std::vector<std::pair<std::string, std::string>>;

// A name that is not there gives an empty text; of two fields with the same name, the first
// counts.
std::string valueIn(const Fields& fields, const std::string& name) {
    for (const auto& [field, value] : fields) {
        if (field == name)
            return value;
    }
    return std::string();
}

}  // namespace

TPropertyListView::TPropertyListView(BRect frame)
    : BView(frame, "properties", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS) {
    SetViewColor(255, 255, 255);
}

TPropertyListView::~TPropertyListView() = default;

void TPropertyListView::SetTypes(BMessage* types) {
    fTypes = PropertyRowTypes::read(*types);
    fTypesComponent = PropertyRowTypes::component(*types);
}

void TPropertyListView::SetProperties(BMessage* list) {
    const Fields fields = TPropertyToolHandler::StringFields(list);
    void* component = nullptr;
    BHandler* handler = list->FindPointer("ComposantHandler", &component) == B_OK
                            ? static_cast<BHandler*>(component)
                            : nullptr;
    const std::vector<PropertyRowTypes::Row> rows = RowsFor(fields, handler);
    // A rebuild deletes the editors with whatever is being typed in them, so it is kept for
    // another component or other rows.
    if (!SameRows(rows, handler)) {
        fComponent = handler;
        Rebuild(rows, fields);
        return;
    }
    for (std::size_t i = 0; i < fRows.size(); i++) {
        fRows[i]->fValue = valueIn(fields, fRows[i]->fName);
        fRowViews[i]->SetValue(fRows[i]->fValue);
    }
}

// Table rows missing from the fields are left out, and fields missing from the table follow as
// text rows: a table of a, b, c with the fields c, a, d gives a, c, d.
std::vector<PropertyRowTypes::Row> TPropertyListView::RowsFor(
    const Fields& fields, BHandler* component) const {
    std::vector<PropertyRowTypes::Row> rows;
    const auto listed = [&fields](const std::string& name) {
        return std::any_of(fields.begin(), fields.end(),
            [&name](const auto& field) { return field.first == name; });
    };
    // The types may still be those of another component, whose table says nothing about these
    // fields.
    if (component != nullptr && component == fTypesComponent) {
        for (const PropertyRowTypes::Row& row : fTypes) {
            if (listed(row.name))
                rows.push_back(row);
        }
    }
    for (const auto& [name, value] : fields) {
        // Rows added by this loop are searched too, so a name found twice among the fields gets
        // one row.
        const bool typed = std::any_of(rows.begin(), rows.end(),
            [&name](const PropertyRowTypes::Row& row) { return row.name == name; });
        if (!typed)
            rows.push_back(PropertyRowTypes::Row{name, TPropertyEditor::kTextField, {}});
    }
    return rows;
}

bool TPropertyListView::SameRows(
    const std::vector<PropertyRowTypes::Row>& rows, BHandler* component) const {
    if (component != fComponent || rows.size() != fRowViews.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); i++) {
        // Compared place by place: the same names in another order also call for a rebuild, since
        // values are handed out to rows by index.
        if (rows[i].name != fRowViews[i]->Name() || rows[i].editor != fRowViews[i]->Editor())
            return false;
    }
    return true;
}

void TPropertyListView::Rebuild(
    const std::vector<PropertyRowTypes::Row>& rows, const Fields& fields) {
    for (TPropertyRowView* row : fRowViews) {
        // Taken out of the view tree before it is deleted; fRowViews holds bare pointers, so it is
        // cleared right after the loop.
        RemoveChild(row);
        delete row;
    }
    fRowViews.clear();
    fRows.clear();
    ScrollTo(0, 0);
    for (const PropertyRowTypes::Row& row : rows) {
        const std::string value = valueIn(fields, row.name);
        fRows.push_back(std::make_unique<TProperty>(row.name.c_str(), value.c_str(), 0, true));
        // The vector's size before the push is the new row's index. The rows all start at top 0,
        // and LayOut moves them into place.
        fRowViews.push_back(new TPropertyRowView(
            0, Bounds().Width(), static_cast<int32>(fRowViews.size()), row, value));
        AddChild(fRowViews.back());
    }
    LayOut();
    Invalidate();
}

void TPropertyListView::LayOut() {
    float top = kTop;
    for (TPropertyRowView* row : fRowViews) {
        if (row->Frame().top != top)
            row->MoveTo(0, top);
        top += row->Height();
    }
    if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
        // Ten rows of 22 from kTop end at 224, and 4 more below make 228; in a view 150 high, 78
        // is hidden and becomes the scroll range.
        const float hidden = std::max(0.0f, top + kTop - Bounds().Height());
        bar->SetRange(0, hidden);
        bar->SetProportion(top > 0 ? std::min(1.0f, Bounds().Height() / (top + kTop)) : 1);
        bar->SetSteps(TPropertyRowView::kLineHeight, Bounds().Height());
    }
}

void TPropertyListView::FrameResized(float, float) {
    // The rows follow the width by themselves, but a new height changes how much is hidden.
    LayOut();
}

int32 TPropertyListView::CountRows() const {
    return static_cast<int32>(fRows.size());
}

TProperty* TPropertyListView::RowAt(int32 index) const {
    return index >= 0 && index < CountRows() ? fRows[index].get() : nullptr;
}

TPropertyRowView* TPropertyListView::RowViewAt(int32 index) const {
    // CountRows counts fRows; the check serves here because Rebuild fills both vectors together.
    return index >= 0 && index < CountRows() ? fRowViews[index] : nullptr;
}

int32 TPropertyListView::RowNamed(const char* name) const {
    for (int32 i = 0; i < CountRows(); i++) {
        if (fRows[i]->fName == name)
            return i;
    }
    return -1;
}

std::string TPropertyListView::RowText(int32 index) const {
    const TPropertyRowView* row = RowViewAt(index);
    return row != nullptr ? row->Name() + " = " + row->Shown() : std::string();
}

BRect TPropertyListView::RowFrame(int32 index) const {
    const TPropertyRowView* row = RowViewAt(index);
    return row != nullptr ? row->Frame() : BRect();
}

BHandler* TPropertyListView::Component() const {
    return fComponent;
}

void TPropertyListView::Refuse(
    const std::string& name, const std::string& typed, const std::string& why) {
    // For a name without a row, RowNamed's -1 becomes null in RowViewAt, and the refusal is passed
    // over.
    if (TPropertyRowView* row = RowViewAt(RowNamed(name.c_str()))) {
        row->Refuse(typed, why);
        // The row may have grown by a line, so the rows below it have to move down.
        LayOut();
    }
}
