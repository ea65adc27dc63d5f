/*
 * Keeps a live menu bar at the top of its parent and fills it from the Menus property. Attaching
 * sets its place and width, a drop is redirected to the origin, and SetProperty replaces the whole
 * set of menus.
 */
#include "MenuBarComponent.h"

#include "MenuBarCodeGenerator.h"

#include <MenuText.h>

const TPropertyTable& TMenuBarComponent::Table() {
    static const TPropertyTable table =
        TPropertyTable::View({TPropertyEntry::Menus("Menus", "File")}, false, "B_WILL_DRAW",
            "B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP");
    return table;
}

TMenuBarComponent::TMenuBarComponent(
    const char* name, const char* className, BRect frame, TComponent* parent)
    : TViewComponent(Table(), name, className, frame, parent) {
    fCodeGenerator = new TMenuBarCodeGenerator(this);
    SetProperty("Menus", fPropertyList->GetPropertyValue("Menus"));
}

void TMenuBarComponent::AttachedToWindow() {
    BMenuBar::AttachedToWindow();
    // The base call can make this bar the window's key menu bar, so the test has to come after it.
    if (Window()->KeyMenuBar() == this)
        Window()->SetKeyMenuBar(nullptr);
    if (Parent() != nullptr) {
        MoveTo(0, 0);
        // Only the width follows the parent: in one 300 wide, a bar 20 high becomes 300 by 20.
        ResizeTo(Parent()->Bounds().Width(), Bounds().Height());
    }
}

void TMenuBarComponent::DroppedOnView(BPoint) {
    TViewComponent::DroppedOnView(BPoint(0, 0));
}

// The live items send nothing: at design time a shortcut or a click is the builder's.
void TMenuBarComponent::SetProperty(const std::string& name, const std::string& value) {
    if (name != "Menus")
        return;
    std::vector<TMenuText::TMenu> menus;
    TMenuText::Read(value, &menus);
    // The last argument deletes the old items as they are removed, before Fill adds the new ones.
    RemoveItems(0, CountItems(), true);
    TMenuText::Fill(this, menus);
}
