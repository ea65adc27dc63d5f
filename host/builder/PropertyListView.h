#ifndef KORVALINT_PROPERTY_LIST_VIEW_H
#define KORVALINT_PROPERTY_LIST_VIEW_H

// The selected component's properties, one row "name = value" each, in the order its
// MSG_PROPERTY_LIST holds them; a press on a row asks the window to open its editor.
#include <View.h>

#include <memory>
#include <string>
#include <vector>

class BHandler;
class TProperty;

class TPropertyListView : public BView {
public:
    static constexpr float kRowHeight = 14;

    explicit TPropertyListView(BRect frame);
    ~TPropertyListView() override;

    // Replaces the rows with the string fields of a MSG_PROPERTY_LIST and keeps its
    // "ComposantHandler" (none in a list without it).
    void SetProperties(BMessage* list);
    int32 CountRows() const;
    // The index-th row, or NULL; owned by the view until the next SetProperties.
    TProperty* RowAt(int32 index) const;
    // The index of the row of the property named so, or -1.
    int32 RowNamed(const char* name) const;
    // What the index-th row shows: "name = value", a number without the zeros that end its
    // decimals ("110.000000" shows as 110, "0.500000" as 0.5).
    std::string RowText(int32 index) const;
    // Where the index-th row stands, in the view's coordinates.
    BRect RowFrame(int32 index) const;
    // The handler of the component the rows describe; NULL when none is selected.
    BHandler* Component() const;

    void Draw(BRect updateRect) override;
    // Posts kOpenEditor with the row pressed to the window.
    void MouseDown(BPoint where) override;

private:
    std::vector<std::unique_ptr<TProperty>> fRows;
    BHandler* fComponent = nullptr;  // not owned
};

#endif
