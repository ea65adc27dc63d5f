#ifndef KORVALINT_TEXT_MERGE_H
#define KORVALINT_TEXT_MERGE_H

// Three-way merge of one text file: what was generated last (the base), the user's file, and
// what the design gives now. libgit2's merge of buffers does the work; no repository is needed.
#include <string>
#include <vector>

struct MergeConflict {
    int yoursLine = 0;   // where the user's side starts in the user's file (from 1)
    int markerLine = 0;  // where its "<<<<<<<" line stands in merged()
    std::string yours;   // the user's lines, each ending with a newline
    std::string design;  // the design's lines
};

class TextMerge {
public:
    static constexpr const char* kYoursLabel = "yours";
    static constexpr const char* kDesignLabel = "design";

    // Throws GenerationError when libgit2 cannot merge, when a side is not text (holds a NUL
    // byte) and when the result would be empty although neither side is.
    TextMerge(const std::string& base, const std::string& yours, const std::string& design);

    // The result; where sides conflict, both stand between conflict markers.
    const std::string& merged() const { return merged_; }
    const std::vector<MergeConflict>& conflicts() const { return conflicts_; }

private:
    void findConflicts(const std::string& yours);
    void placeInYours(const std::string& yours, const std::string& yoursResolved);

    std::string merged_;
    std::vector<MergeConflict> conflicts_;
    std::vector<int> resolvedLines_;  // each conflict's line in merged() with yours taken
};

#endif
