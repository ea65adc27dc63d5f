#ifndef KORVALINT_PROJECT_PROJECT_PATHS_H
#define KORVALINT_PROJECT_PROJECT_PATHS_H

// The rules for paths that a project folder's own files name (the record's manifest, the commit
// journal): the folder may have come from anyone, so such a path is used only when it names a
// place of its own kind, symbolic links resolved.
#include <filesystem>
#include <string>

class ProjectPaths {
public:
    // Whether `name` names a file directly inside a folder: one component, neither "." nor
    // "..", not the record folder, without a NUL.
    static bool isFileName(const std::string& name);
    // Throws InputError naming `path` unless it is missing or a folder that is no symbolic
    // link: the record's folders are the project's own, not a way out of it.
    static void requireOwnFolder(const std::filesystem::path& path);
    // Whether the absolute `path` lies in `folder` once the symbolic links of both are
    // resolved; a missing end is taken as it stands.
    static bool resolvesWithin(const std::filesystem::path& path,
        const std::filesystem::path& folder);
};

#endif
