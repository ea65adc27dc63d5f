#include "TextMerge.h"

#include "GenerationError.h"

#include <git2.h>

#include <sstream>

namespace {

git_merge_file_input input(const std::string& text) {
    // The init calls rather than the INIT macros, which leave fields out of their braces.
    git_merge_file_input in;
    git_merge_file_input_init(&in, GIT_MERGE_FILE_INPUT_VERSION);
    in.ptr = text.data();
    in.size = text.size();
    return in;
}

bool startsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}

// Maps lines of a diff's new side back to its old side, hunk by hunk.
struct LineMap {
    std::vector<git_diff_hunk> hunks;

    int oldLine(int newLine) const {
        int shift = 0;
        for (const git_diff_hunk& hunk : hunks) {
            // The first unchanged line after the hunk on each side; an empty side's start
            // names the line before it.
            int newEnd = hunk.new_lines ? hunk.new_start + hunk.new_lines : hunk.new_start + 1;
            if (newEnd > newLine)
                break;
            int oldEnd = hunk.old_lines ? hunk.old_start + hunk.old_lines : hunk.old_start + 1;
            shift = oldEnd - newEnd;
        }
        return newLine + shift;
    }
};

int collectHunk(const git_diff_delta*, const git_diff_hunk* hunk, void* payload) {
    static_cast<LineMap*>(payload)->hunks.push_back(*hunk);
    return 0;
}

}  // namespace

TextMerge::TextMerge(const std::string& base, const std::string& yours, const std::string& design) {
    // The merge of buffers takes one holding a NUL byte for binary and gives nothing back.
    for (const std::string* side : {&base, &yours, &design}) {
        if (side->find('\0') != std::string::npos)
            throw GenerationError("cannot merge: a side holds a NUL byte and is not text");
    }
    git_libgit2_init();
    git_merge_file_input ancestor = input(base);
    git_merge_file_input ours = input(yours);
    git_merge_file_input theirs = input(design);
    git_merge_file_options options;
    git_merge_file_options_init(&options, GIT_MERGE_FILE_OPTIONS_VERSION);
    options.our_label = kYoursLabel;
    options.their_label = kDesignLabel;
    git_merge_file_result result = {};
    int status = git_merge_file(&result, &ancestor, &ours, &theirs, &options);
    if (status == 0)
        merged_.assign(result.ptr, result.len);
    git_merge_file_result_free(&result);
    if (status != 0) {
        const git_error* error = git_error_last();
        std::string reason = error ? error->message : "status " + std::to_string(status);
        git_libgit2_shutdown();
        throw GenerationError("cannot merge: " + reason);
    }
    findConflicts(yours);
    git_libgit2_shutdown();
    // Empty only when both sides removed every line, which leaves both empty: else a merge gone
    // wrong, whose result must not replace the user's file.
    if (merged_.empty() && !yours.empty() && !design.empty())
        throw GenerationError("cannot merge: the result came out empty");
}

void TextMerge::findConflicts(const std::string& yours) {
    // Walks the markers, building the text with every conflict settled for the user's side.
    std::istringstream lines(merged_);
    std::string line;
    std::string yoursResolved;
    enum { Outside, InYours, InDesign } where = Outside;
    int lineNumber = 0;
    int resolvedLine = 0;
    while (std::getline(lines, line)) {
        lineNumber++;
        if (where == Outside && startsWith(line, "<<<<<<< ")) {
            conflicts_.push_back({0, lineNumber, "", ""});
            resolvedLines_.push_back(resolvedLine + 1);
            where = InYours;
        } else if (where == InYours && line == "=======") {
            where = InDesign;
        } else if (where == InDesign && startsWith(line, ">>>>>>> ")) {
            where = Outside;
        } else if (where == InDesign) {
            conflicts_.back().design += line + "\n";
        } else {
            if (where == InYours)
                conflicts_.back().yours += line + "\n";
            yoursResolved += line + "\n";
            resolvedLine++;
        }
    }
    if (!conflicts_.empty())
        placeInYours(yours, yoursResolved);
}

void TextMerge::placeInYours(const std::string& yours, const std::string& yoursResolved) {
    // The settled text differs from the user's file only by the design's clean changes; a diff
    // of the two gives each conflict's line in the user's file.
    LineMap map;
    git_diff_options options;
    git_diff_options_init(&options, GIT_DIFF_OPTIONS_VERSION);
    options.context_lines = 0;
    git_diff_buffers(yours.data(), yours.size(), nullptr, yoursResolved.data(),
        yoursResolved.size(), nullptr, &options, nullptr, nullptr, collectHunk, nullptr, &map);
    for (std::size_t i = 0; i < conflicts_.size(); i++)
        conflicts_[i].yoursLine = map.oldLine(resolvedLines_[i]);
}
