/*
 * Turns the builder's tree messages into outline rows and sends a person's choice back as an id.
 * The list holds bare pointers to items that fItems owns, so rows leave the list before their
 * items are freed. fSelected keeps the two directions from echoing: a selection that came from the
 * builder is already recorded there when the list reports it, and goes no further.
 */
#include "BuilderComponentsWindow.h"

#include "BuilderMessages.h"
#include "ComponentItem.h"

#include <Message.h>
#include <OutlineListView.h>
#include <ScrollBar.h>
#include <ScrollView.h>

#include <map>

namespace {

const uint32 kSelectionChanged = 'Kcsc';

// Leaves room on the right for the vertical scroll bar, since the scroll view sizes itself around
// the list.
BRect listFrame(BRect bounds) {
    bounds.right -= B_V_SCROLL_BAR_WIDTH;
    return bounds;
}

}  // namespace

TBuilderComponentsWindow::TBuilderComponentsWindow(BRect frame, const BMessenger& designWindow)
    : TBuilderToolWindow(kTitle, frame, designWindow),
      fList(new BOutlineListView(listFrame(Bounds()), "components", B_SINGLE_SELECTION_LIST,
          B_FOLLOW_ALL_SIDES)) {
    fList->SetSelectionMessage(new BMessage(kSelectionChanged));
    AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL_SIDES, 0, false, true, B_NO_BORDER));
}

TBuilderComponentsWindow::~TBuilderComponentsWindow() {
    // The items are this window's; the list lets go of them first.
    fList->MakeEmpty();
}

void TBuilderComponentsWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case builder::kComponents:
            ShowTree(message);
            return;
        case kSelectionChanged:
            Chosen();
            return;
    }
    TBuilderToolWindow::MessageReceived(message);
}

TComponentItem* TBuilderComponentsWindow::ItemOf(int32 id) const {
    for (const auto& item : fItems) {
        if (item->Id() == id)
            return item.get();
    }
    return nullptr;
}

void TBuilderComponentsWindow::ShowTree(BMessage* components) {
    std::set<int32> collapsed;
    // Ids carry the collapsed state over, as the items themselves are made anew below.
    for (const auto& item : fItems) {
        if (!item->IsExpanded())
            collapsed.insert(item->Id());
    }
    fList->MakeEmpty();
    std::vector<std::unique_ptr<TComponentItem>> items;
    std::map<int32, TComponentItem*> byId;
    int32 id = 0;
    for (int32 i = 0; components->FindInt32("id", i, &id) == B_OK; i++) {
        int32 parent = 0;
        const char* name = "";
        const char* kind = "";
        components->FindInt32("parent", i, &parent);
        components->FindString("name", i, &name);
        components->FindString("kind", i, &kind);
        // A holder must come before what it holds: a parent not yet seen, such as 0, makes a
        // top-level row. Under a holder at level 1 an item gets level 2.
        auto holder = byId.find(parent);
        const uint32 level = holder != byId.end() ? holder->second->OutlineLevel() + 1 : 0;
        items.push_back(
            std::make_unique<TComponentItem>(id, name, kind, level, !collapsed.count(id)));
        if (holder != byId.end())
            fList->AddUnder(items.back().get(), holder->second);
        else
            fList->AddItem(items.back().get());
        byId[id] = items.back().get();
    }
    // Frees the old items; the list points only at new ones by now.
    fItems = std::move(items);
    fSelected = 0;
    components->FindInt32("selected", &fSelected);
    if (TComponentItem* selected = ItemOf(fSelected))
        fList->Select(fList->IndexOf(selected));
}

void TBuilderComponentsWindow::Chosen() {
    // With nothing selected there is no item, and the id sent is 0, for none.
    const auto* item = dynamic_cast<TComponentItem*>(fList->ItemAt(fList->CurrentSelection()));
    const int32 id = item != nullptr ? item->Id() : 0;
    if (id == fSelected)
        return;
    fSelected = id;
    BMessage select(builder::kSelectComponent);
    select.AddInt32("id", id);
    fDesignWindow.SendMessage(&select);
}
