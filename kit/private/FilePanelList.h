#ifndef KORVALINT_FILE_PANEL_LIST_H
#define KORVALINT_FILE_PANEL_LIST_H

// Kit-private: source files outside the kit should not include this header.
// A file panel's list of entries: typing the first letters of a name selects the first entry
// whose name starts so (ignoring case); a pause of a second, or taking the focus, starts the
// letters again.
#include <ListView.h>

#include <string>

class FilePanelList : public BListView {
public:
    FilePanelList(BRect frame, list_view_type type);

    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focused = true) override;

private:
    std::string fTyped;
    bigtime_t fLastKey = 0;
};

#endif
