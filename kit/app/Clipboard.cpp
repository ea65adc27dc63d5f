/*
 * Gives each clipboard object a private copy of data held in a store that is looked up by name.
 * The outermost Lock takes the store's mutex, then copies the data and its commit count; Clear,
 * Commit and Revert refuse to work without that copy. Only Commit writes back, and the outermost
 * Unlock drops the copy before it lets go of the mutex.
 */
#include <Clipboard.h>

#include <ClipboardStore.h>

namespace {

BClipboard gSystemClipboard(ClipboardStore::kSystemName);

}  // namespace

BClipboard* be_clipboard = &gSystemClipboard;

BClipboard::BClipboard(const char* name, bool)
    : fName(name != nullptr ? name : ""), fStore(ClipboardStore::Named(fName)) {}

BClipboard::~BClipboard() {
    while (fLocks > 0)
        Unlock();
}

const char* BClipboard::Name() const {
    return fName.c_str();
}

uint32 BClipboard::LocalCount() const {
    return fCount;
}

uint32 BClipboard::SystemCount() const {
    return fStore->Count();
}

status_t BClipboard::StartWatching(BMessenger target) {
    if (!target.IsValid())
        return B_BAD_VALUE;
    fStore->Watch(target);
    return B_OK;
}

status_t BClipboard::StopWatching(BMessenger target) {
    fStore->Unwatch(target);
    return B_OK;
}

bool BClipboard::Lock() {
    // Locked once per nesting level, so the mutex has to be recursive. fLocks changes only while
    // it is held.
    fStore->Mutex().lock();
    if (fLocks++ == 0) {
        fData = std::make_unique<BMessage>(fStore->Data());
        fCount = fStore->Count();
    }
    return true;
}

void BClipboard::Unlock() {
    if (fLocks <= 0)
        return;
    if (--fLocks == 0)
        fData.reset();
    fStore->Mutex().unlock();
}

bool BClipboard::IsLocked() const {
    return fLocks > 0;
}

status_t BClipboard::Clear() {
    if (fData == nullptr)
        return B_NOT_ALLOWED;
    fData->MakeEmpty();
    return B_OK;
}

status_t BClipboard::Commit() {
    return Commit(false);
}

status_t BClipboard::Commit(bool failIfChanged) {
    if (fData == nullptr)
        return B_NOT_ALLOWED;
    // If fCount is 4 and the store now counts 5, a commit was made through another object since
    // this one last read the data.
    if (failIfChanged && fStore->Count() != fCount)
        return B_ERROR;
    fStore->Commit(*fData);
    // Without this, the object's own commit would look like a foreign one at the next check.
    fCount = fStore->Count();
    return B_OK;
}

status_t BClipboard::Revert() {
    if (fData == nullptr)
        return B_NOT_ALLOWED;
    *fData = fStore->Data();
    fCount = fStore->Count();
    return B_OK;
}

BMessenger BClipboard::DataSource() const {
    return BMessenger();
}

BMessage* BClipboard::Data() const {
    return fData.get();
}
