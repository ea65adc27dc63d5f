#ifndef KORVALINT_BUILDER_COMPONENTS_WINDOW_H
#define KORVALINT_BUILDER_COMPONENTS_WINDOW_H

// The "Components" window: the design's components as a tree, each under the component that
// holds it, the builder's selection selected. Selecting an item selects its component in the
// design; the builder sends the tree again (kComponents) after every change.
#include "BuilderToolWindow.h"

#include <memory>
#include <set>
#include <vector>

class BOutlineListView;
class TComponentItem;

class TBuilderComponentsWindow : public TBuilderToolWindow {
public:
    static constexpr const char* kTitle = "Components";

    TBuilderComponentsWindow(BRect frame, const BMessenger& designWindow);
    ~TBuilderComponentsWindow() override;

    // kComponents and the list's selection; the rest as a tool window does.
    void MessageReceived(BMessage* message) override;

    BOutlineListView* List() const { return fList; }
    // The item of the component the builder knows by `id`, or NULL.
    TComponentItem* ItemOf(int32 id) const;

private:
    // Rebuilds the tree from a kComponents, keeping collapsed what was collapsed.
    void ShowTree(BMessage* components);
    // The list's selection changed: a person's choice goes to the design window.
    void Chosen();

    BOutlineListView* fList;  // owned through the view tree
    std::vector<std::unique_ptr<TComponentItem>> fItems;
    int32 fSelected = 0;  // the builder's selection as last sent; 0: none
};

#endif
