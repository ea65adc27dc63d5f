#ifndef KORVALINT_CLIPBOARD_H
#define KORVALINT_CLIPBOARD_H

// A named clipboard: a message of data ("text/plain" as B_MIME_TYPE for text) that every
// BClipboard of that name in the program shares. Lock takes it and reads the shared data into
// Data; Commit, between Lock and Unlock, makes Data the shared data. be_clipboard is the
// "system" clipboard: on a display, its text is the display's clipboard both ways.
#include <Message.h>
#include <Messenger.h>

#include <memory>
#include <string>

class ClipboardStore;

// Sent to the watchers of a clipboard when its data changes.
enum : uint32 {
    B_CLIPBOARD_CHANGED = 'CLCH',
};

class BClipboard {
public:
    // `transient` is accepted for the platform's shape.
    explicit BClipboard(const char* name, bool transient = false);
    virtual ~BClipboard();

    BClipboard(const BClipboard&) = delete;
    BClipboard& operator=(const BClipboard&) = delete;

    const char* Name() const;
    // How many times the data was committed: as this object last read it, and now.
    uint32 LocalCount() const;
    uint32 SystemCount() const;
    // B_CLIPBOARD_CHANGED goes to `target` at each commit.
    status_t StartWatching(BMessenger target);
    status_t StopWatching(BMessenger target);

    // Takes the clipboard for the calling thread (nesting) and reads its data into Data.
    bool Lock();
    void Unlock();
    bool IsLocked() const;

    // Between Lock and Unlock: empties Data; makes it the shared data (failing with B_ERROR,
    // when `failIfChanged`, if another commit came since Lock); reads the shared data again.
    // B_NOT_ALLOWED when not locked.
    status_t Clear();
    status_t Commit();
    status_t Commit(bool failIfChanged);
    status_t Revert();

    // The program that committed last: this one.
    BMessenger DataSource() const;
    // The data while locked; NULL when not locked.
    BMessage* Data() const;

private:
    std::string fName;
    std::shared_ptr<ClipboardStore> fStore;
    std::unique_ptr<BMessage> fData;
    uint32 fCount = 0;
    int32 fLocks = 0;  // nested locks of the thread holding it
};

extern BClipboard* be_clipboard;

#endif
