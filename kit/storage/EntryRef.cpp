/*
 * Manages the name string that a ref owns, so that copies never share it, and makes refs from
 * paths through BEntry.
 */
#include <Entry.h>

#include <cstdlib>
#include <cstring>

entry_ref::entry_ref(dev_t device, ino_t directory, const char* name)
    : device(device), directory(directory) {
    // A name with a slash is refused and leaves `name` null, which BEntry::SetTo rejects.
    set_name(name);
}

entry_ref::entry_ref(const entry_ref& ref) : device(ref.device), directory(ref.directory) {
    set_name(ref.name);
}

entry_ref::~entry_ref() {
    free(name);
}

status_t entry_ref::set_name(const char* newName) {
    if (newName != nullptr && strchr(newName, '/') != nullptr)
        return B_BAD_VALUE;
    // Copying before freeing lets `newName` be the current name and keeps the old one if memory
    // runs out.
    char* copy = newName != nullptr ? strdup(newName) : nullptr;
    if (newName != nullptr && copy == nullptr)
        return B_NO_MEMORY;
    free(name);
    name = copy;
    return B_OK;
}

bool entry_ref::operator==(const entry_ref& ref) const {
    bool sameName = (name == nullptr && ref.name == nullptr)
        || (name != nullptr && ref.name != nullptr && strcmp(name, ref.name) == 0);
    return device == ref.device && directory == ref.directory && sameName;
}

entry_ref& entry_ref::operator=(const entry_ref& ref) {
    if (&ref != this) {
        device = ref.device;
        directory = ref.directory;
        set_name(ref.name);
    }
    return *this;
}

status_t get_ref_for_path(const char* path, entry_ref* ref) {
    // The path's directory must exist, but the entry itself need not.
    BEntry entry(path);
    status_t status = entry.InitCheck();
    return status == B_OK ? entry.GetRef(ref) : status;
}
