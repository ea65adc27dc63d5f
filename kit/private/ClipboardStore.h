#ifndef KORVALINT_CLIPBOARD_STORE_H
#define KORVALINT_CLIPBOARD_STORE_H

// Kit-private: source files outside the kit should not include this header.
// The data a named clipboard holds for the whole program, its commit count and its watchers.
// The "system" clipboard's text follows the display's clipboard when there is a display.
#include <Message.h>
#include <Messenger.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ClipboardStore {
public:
    static constexpr const char* kSystemName = "system";

    // The one store of that name, made on first use and kept for the program.
    static std::shared_ptr<ClipboardStore> Named(const std::string& name);
    // The system clipboard's "text/plain", as text controls copy and paste it.
    static void SetSystemText(const std::string& text);
    static std::string SystemText();

    // Held by BClipboard between Lock and Unlock (recursively, by one thread); the calls below
    // take it themselves too.
    std::recursive_mutex& Mutex();
    BMessage Data();
    uint32 Count();
    // Makes `data` the clipboard's, and its "text/plain" the text.
    void Commit(const BMessage& data);
    void Watch(const BMessenger& target);
    void Unwatch(const BMessenger& target);

private:
    explicit ClipboardStore(const std::string& name);
    void Commit(const BMessage& data, const std::string& text);
    // On a display, the system clipboard takes text another program put on the display's.
    void FollowDisplay();

    const std::string fName;
    // Guards everything below.
    std::recursive_mutex fMutex;
    BMessage fData;
    uint32 fCount = 0;
    std::vector<BMessenger> fWatchers;
    std::string fText;         // the data's "text/plain", as the kit's text fields share it
    std::string fDisplayText;  // the display's text as last seen or set
};

#endif
