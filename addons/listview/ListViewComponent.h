#ifndef KORVALINT_LIST_VIEW_COMPONENT_H
#define KORVALINT_LIST_VIEW_COMPONENT_H

// A list in the design window: its items, one a line, its selection message and type, and the
// code that builds it inside a scroll view.
#include <ListView.h>
#include <StringItem.h>
#include <ViewComponent.h>

#include <memory>
#include <vector>

class TListViewComponent : public TViewComponent<BListView> {
public:
    TListViewComponent(const char* name, const char* className, BRect frame, TComponent* parent);
    // The list holds the items without owning them.
    ~TListViewComponent() override;

    static const TPropertyTable& Table();

protected:
    // The items and the selection type are the list's own: the base shows neither.
    void SetProperty(const std::string& name, const std::string& value) override;

private:
    std::vector<std::unique_ptr<BStringItem>> fItems;  // shown by the list
};

#endif
