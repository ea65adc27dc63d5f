#ifndef KORVALINT_PANEL_DIRECTORY_H
#define KORVALINT_PANEL_DIRECTORY_H

// Kit-private: source files outside the kit should not include this header.
// The folder a file panel shows, held as its resolved path (no link on the way), with its
// entries and the checks that keep a name typed for a save inside it.
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>
#include <sys/stat.h>
#include <vector>

class PanelDirectory {
public:
    // One entry of the folder. A link is judged by what it points at: `kind` is its target's
    // (B_FILE_NODE, B_DIRECTORY_NODE; 0 for a link that points nowhere) and `target` the
    // target's resolved path.
    struct Entry {
        std::string name;
        std::string target;
        uint32 kind = 0;
        bool link = false;
        struct stat stat = {};
    };
    // Where a save writes: a leaf in a folder below the panel's.
    struct SaveTarget {
        std::string directory;
        std::string leaf;
        bool exists = false;
    };

    // B_OK once the folder is the directory `path` resolves to; B_NOT_A_DIRECTORY or the error
    // of the resolving otherwise, the folder unchanged.
    status_t SetTo(const std::string& path);
    const std::string& Path() const { return fPath; }
    // The path of the entry `name` of the folder.
    std::string PathOf(const std::string& name) const;
    // The folder, then its parents up to the root.
    std::vector<std::string> Ancestors() const;
    // The entries read now, directories first, each group by name ignoring case.
    std::vector<Entry> ReadEntries() const;

    // Where saving under `name` writes: the folder and the name, or for a name that is a link,
    // the link's target when it lies in the folder or below it. B_BAD_VALUE for a name that is
    // empty, "." or "..", holds a slash or is too long; B_NOT_ALLOWED for a link that leads
    // out of the folder or nowhere; B_IS_A_DIRECTORY for a directory or a link to one (the panel goes there).
    status_t SaveTargetFor(const std::string& name, SaveTarget* target) const;

private:
    // Whether the resolved `path` is the folder or below it.
    bool Holds(const std::string& path) const;

    std::string fPath = "/";
};

#endif
