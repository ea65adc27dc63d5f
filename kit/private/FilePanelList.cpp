#include <FilePanelList.h>

#include <InterfaceDefs.h>
#include <OS.h>
#include <StringItem.h>

#include <strings.h>

namespace {

constexpr bigtime_t kTypingPause = 1000000;

}  // namespace

FilePanelList::FilePanelList(BRect frame, list_view_type type)
    : BListView(frame, "PoseView", type, B_FOLLOW_ALL) {}

void FilePanelList::MakeFocus(bool focused) {
    // Letters typed before, in a panel shown before, are not the start of a new name.
    fTyped.clear();
    BListView::MakeFocus(focused);
}

void FilePanelList::KeyDown(const char* bytes, int32 numBytes) {
    // Space invokes, as in any list; control keys move the selection.
    if (numBytes < 1 || static_cast<unsigned char>(bytes[0]) <= ' ' || bytes[0] == B_DELETE) {
        BListView::KeyDown(bytes, numBytes);
        return;
    }
    const bigtime_t now = system_time();
    if (now - fLastKey > kTypingPause)
        fTyped.clear();
    fLastKey = now;
    fTyped.append(bytes, numBytes);
    for (int32 index = 0; index < CountItems(); index++) {
        const char* name = static_cast<BStringItem*>(ItemAt(index))->Text();
        if (name != nullptr && strncasecmp(name, fTyped.c_str(), fTyped.size()) == 0) {
            Select(index);
            ScrollToSelection();
            return;
        }
    }
}
