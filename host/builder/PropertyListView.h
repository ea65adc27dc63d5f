#ifndef KORVALINT_PROPERTY_LIST_VIEW_H
#define KORVALINT_PROPERTY_LIST_VIEW_H

// The selected component's properties, a row each with its name and the editor of its type
// (TPropertyRowView): in its table's order when the builder sent the table's rows
// (kPropertyTypes), else in the order of its MSG_PROPERTY_LIST, as text fields.
#include "PropertyRowTypes.h"

#include <View.h>

#include <memory>
#include <string>
#include <vector>

class BHandler;
class TProperty;
class TPropertyRowView;

class TPropertyListView : public BView {
public:
    explicit TPropertyListView(BRect frame);
    ~TPropertyListView() override;

    // The rows of the component a kPropertyTypes names, for its next lists.
    void SetTypes(BMessage* types);
    // Shows the string fields of a MSG_PROPERTY_LIST and keeps its "ComposantHandler" (none in
    // a list without it). The rows of the same component, the same properties, keep their
    // editors and only take the new values.
    void SetProperties(BMessage* list);
    int32 CountRows() const;
    // The index-th row's property, or NULL; owned by the view until the next SetProperties.
    TProperty* RowAt(int32 index) const;
    // The index-th row's view, or NULL; owned through the view tree.
    TPropertyRowView* RowViewAt(int32 index) const;
    // The index of the row of the property named so, or -1.
    int32 RowNamed(const char* name) const;
    // What the index-th row shows: "name = " and its editor's text, a number without the zeros
    // that end its decimals ("110.000000" shows as 110, "0.500000" as 0.5).
    std::string RowText(int32 index) const;
    // Where the index-th row stands, in the view's coordinates.
    BRect RowFrame(int32 index) const;
    // The handler of the component the rows describe; NULL when none is selected.
    BHandler* Component() const;
    // An edit of the property `name` refused: `why` shows in its row, which holds `typed`.
    void Refuse(const std::string& name, const std::string& typed, const std::string& why);
    // Stacks the rows from the top, and lets the scroll bar reach the last.
    void LayOut();

    void FrameResized(float width, float height) override;

private:
    // The rows to show for `fields`, in the table's order when there is one for `component`.
    std::vector<PropertyRowTypes::Row> RowsFor(
        const std::vector<std::pair<std::string, std::string>>& fields, BHandler* component) const;
    bool SameRows(const std::vector<PropertyRowTypes::Row>& rows, BHandler* component) const;
    void Rebuild(const std::vector<PropertyRowTypes::Row>& rows,
        const std::vector<std::pair<std::string, std::string>>& fields);

    std::vector<std::unique_ptr<TProperty>> fRows;
    std::vector<TPropertyRowView*> fRowViews;  // children, one per row, in the same order
    std::vector<PropertyRowTypes::Row> fTypes;
    BHandler* fTypesComponent = nullptr;  // not owned: whom fTypes describe
    BHandler* fComponent = nullptr;       // not owned
};

#endif
