/*
 * Keeps clipboards as shared stores found by name and ties the system one to the display's
 * clipboard. Both public and text-based writes end in the private Commit, which replaces data and
 * text together, raises the count and tells the watchers. Reads of data, count or system text
 * first run FollowDisplay, so a change made in another program is taken in when someone looks.
 */
#include <ClipboardStore.h>

#include <Clipboard.h>
#include <Desktop.h>
#include <DisplayBackend.h>
#include <TypeConstants.h>

#include <algorithm>
#include <map>

namespace {

constexpr const char* kText = "text/plain";

// The length comes from the field, so no terminator is needed; data without the field gives an
// empty string.
std::string TextOf(const BMessage& data) {
    const void* bytes = nullptr;
    ssize_t size = 0;
    if (data.FindData(kText, B_MIME_TYPE, 0, &bytes, &size) != B_OK || bytes == nullptr)
        return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

BMessage WithText(const std::string& text) {
    BMessage data;
    data.AddData(kText, B_MIME_TYPE, text.data(), static_cast<ssize_t>(text.size()));
    return data;
}

}  // namespace

std::shared_ptr<ClipboardStore> ClipboardStore::Named(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<ClipboardStore>> stores;
    // Guards the lookup and creation together, so two threads asking for a new name get the same
    // store.
    std::lock_guard<std::mutex> guard(lock);
    std::shared_ptr<ClipboardStore>& store = stores[name];
    if (store == nullptr)
        store.reset(new ClipboardStore(name));
    return store;
}

void ClipboardStore::SetSystemText(const std::string& text) {
    Named(kSystemName)->Commit(WithText(text), text);
}

std::string ClipboardStore::SystemText() {
    std::shared_ptr<ClipboardStore> store = Named(kSystemName);
    std::lock_guard<std::recursive_mutex> lock(store->fMutex);
    store->FollowDisplay();
    return store->fText;
}

ClipboardStore::ClipboardStore(const std::string& name) : fName(name) {}

std::recursive_mutex& ClipboardStore::Mutex() {
    return fMutex;
}

// For data and a count that belong together, hold Mutex() around both calls.
BMessage ClipboardStore::Data() {
    std::lock_guard<std::recursive_mutex> lock(fMutex);
    FollowDisplay();
    return fData;
}

uint32 ClipboardStore::Count() {
    std::lock_guard<std::recursive_mutex> lock(fMutex);
    FollowDisplay();
    return fCount;
}

void ClipboardStore::Commit(const BMessage& data) {
    Commit(data, TextOf(data));
}

void ClipboardStore::Commit(const BMessage& data, const std::string& text) {
    std::vector<BMessenger> watchers;
    {
        std::lock_guard<std::recursive_mutex> lock(fMutex);
        fData = data;
        fText = text;
        fCount++;
        // A copy, so the messages can go out after this call's own hold on the lock has ended.
        watchers = fWatchers;
        DisplayBackend* display = BDesktop::Default().Display();
        if (fName == kSystemName && display != nullptr) {
            // Remembering our own text keeps FollowDisplay from taking it for a foreign change,
            // which would raise the count again and reduce the data to plain text.
            fDisplayText = text;
            display->SetClipboardText(fDisplayText);
        }
    }
    BMessage changed(B_CLIPBOARD_CHANGED);
    // A timeout of 0 keeps a watcher with a full queue from holding up the commit.
    for (const BMessenger& watcher : watchers)
        watcher.SendMessage(&changed, static_cast<BHandler*>(nullptr), 0);
}

void ClipboardStore::Watch(const BMessenger& target) {
    std::lock_guard<std::recursive_mutex> lock(fMutex);
    // Duplicates are kept: a target added twice is told twice, and one Unwatch removes both
    // entries.
    fWatchers.push_back(target);
}

void ClipboardStore::Unwatch(const BMessenger& target) {
    std::lock_guard<std::recursive_mutex> lock(fMutex);
    std::erase(fWatchers, target);
}

// The caller holds fMutex. A foreign text replaces the whole data, other types included, and
// counts as a commit.
void ClipboardStore::FollowDisplay() {
    DisplayBackend* display = BDesktop::Default().Display();
    if (fName != kSystemName || display == nullptr)
        return;
    const std::string text = display->ClipboardText();
    if (text == fDisplayText)
        return;
    fDisplayText = text;
    fData = WithText(text);
    fText = text;
    fCount++;
}
