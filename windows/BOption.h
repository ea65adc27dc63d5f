#ifndef KORVALINT_B_OPTION_H
#define KORVALINT_B_OPTION_H

// Named settings kept as the fields of one message in a preferences file, read whole when the
// store is built and written whole by ApplyUpdates.
#include <File.h>
#include <Message.h>
#include <Path.h>
#include <SupportDefs.h>

#include <set>
#include <string>

class BOption : public BMessage {
public:
    // Reads the file `fileName` of the common settings directory; a missing or unreadable file,
    // or one that is not a regular file, leaves the store empty without a report.
    explicit BOption(const char* fileName);
    BOption(const BOption&) = delete;
    BOption& operator=(const BOption&) = delete;
    // Writes nothing: changes not applied are lost.
    ~BOption() override = default;

    // Replaces the file with the store's changes applied to what the file holds now: under a
    // lock on its folder, it is read again, the keys this store set replace theirs there, and the
    // result is written to a temporary file beside it, flushed and renamed over it, so a failed
    // write leaves the old file as it was and keys other stores wrote meanwhile stay; temporary
    // files that killed writers left are removed. The new file keeps the old one's permission
    // bits (and its owner and group where allowed), and a file that is a symbolic link is
    // written through it: its target is replaced, the link stays. The store then holds what it
    // wrote. The status of the first step that failed, else B_OK.
    status_t ApplyUpdates();

    // A key holds one type; setting a key that holds another type raises GeneralException.
    void SetBool(const char* key, bool value);
    void SetString(const char* key, const char* value);
    void SetFloat(const char* key, float value);

    // A key holding no value of the type gives false, a null pointer or 0.0.
    void GetBool(const char* key, bool* value) const;
    // `*value` receives a copy made with malloc; the caller frees it.
    void GetString(const char* key, char** value) const;
    void GetFloat(const char* key, float* value) const;

private:
    // Opens a file beside target that did not exist before, its name in `name`.
    status_t CreateTemporaryFile(const std::string& target, std::string* name);
    // Gives the open temporary file the permission bits of target and, where this process may,
    // its owner and group: a private store stays private. B_OK when target is no regular file.
    status_t TakeOwnership(const std::string& target);

    // The file's content as it is now, with this store's changed keys in it.
    BMessage Merged() const;
    // Whether the file still holds the bytes in fSeen: this store is then what the file holds
    // with this store's changes made, and moving the changed keys last in it gives Merged()
    // without reading the file again.
    bool FileIsAsSeen() const;

    BFile fFile;  // read by the constructor, then the last file ApplyUpdates wrote
    BPath fPath;  // the settings directory joined with the file name; unset when not found
    std::set<std::string> fChanged;  // keys set since the last ApplyUpdates
    // The file's bytes when this store last read or wrote it whole; empty when not known.
    std::string fSeen;
};

#endif
