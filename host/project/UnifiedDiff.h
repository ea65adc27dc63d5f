#ifndef KORVALINT_UNIFIED_DIFF_H
#define KORVALINT_UNIFIED_DIFF_H

// A file's change as a unified diff, with a/ and b/ before its name (patch -p1 applies it),
// made by libgit2 from the two texts.
#include <optional>
#include <string>

class UnifiedDiff {
public:
    // `before` empty: the file is new. Empty when nothing changes.
    static std::string between(const std::optional<std::string>& before, const std::string& after,
        const std::string& name);
};

#endif
