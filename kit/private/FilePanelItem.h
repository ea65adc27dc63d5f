#ifndef KORVALINT_FILE_PANEL_ITEM_H
#define KORVALINT_FILE_PANEL_ITEM_H

// Kit-private: source files outside the kit should not include this header.
// One entry of a file panel's list: a small folder or page icon (an arrow on the page of a
// link), then the name; greyed when the panel would not open it.
#include <PanelDirectory.h>
#include <StringItem.h>

class FilePanelItem : public BStringItem {
public:
    explicit FilePanelItem(const PanelDirectory::Entry& entry);

    const PanelDirectory::Entry& Entry() const { return fEntry; }
    bool IsDirectory() const { return fEntry.kind == B_DIRECTORY_NODE; }

    void DrawItem(BView* owner, BRect itemRect, bool drawEverything = false) override;
    void Update(BView* owner, const BFont* font) override;

private:
    void DrawIcon(BView* owner, BRect icon) const;

    PanelDirectory::Entry fEntry;
};

#endif
