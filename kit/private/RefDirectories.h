#ifndef KORVALINT_REF_DIRECTORIES_H
#define KORVALINT_REF_DIRECTORIES_H

// Kit-private: source files outside the kit should not include this header.
// The paths of the directories that entry_refs made in this process name. Linux finds no path
// for a directory's node, so a ref is resolved through the path its directory had when the ref
// was made, checked to name the same node still.
#include <SupportDefs.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <utility>

class RefDirectories {
public:
    static RefDirectories& Default();

    void Remember(dev_t device, ino_t directory, const std::string& path);
    // B_OK with the directory's path; B_ENTRY_NOT_FOUND when no ref made here names it, or
    // its path names another node now.
    status_t PathOf(dev_t device, ino_t directory, std::string* path);

private:
    RefDirectories() = default;

    using Key = std::pair<dev_t, ino_t>;
    // Guards both members.
    std::mutex fLock;
    std::map<Key, std::string> fPaths;
    // The keys in the order they came, to forget the oldest past a bound.
    std::deque<Key> fOrder;
};

#endif
