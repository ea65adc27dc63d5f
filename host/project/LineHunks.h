#ifndef KORVALINT_LINE_HUNKS_H
#define KORVALINT_LINE_HUNKS_H

// Where two texts differ line by line, as a longest common run of lines leaves them: each hunk
// a run of the first text's lines that the second replaces by a run of its own (either may be
// empty). For the small texts of a few components generated alone, where setting up the merge
// library would cost more than the comparison.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineHunks {
public:
    struct Hunk {
        std::size_t before = 0;       // the first of its lines in the first text
        std::size_t beforeCount = 0;  // how many
        std::size_t after = 0;        // the first of its lines in the second text
        std::size_t afterCount = 0;
    };
    using Lines = std::vector<std::string_view>;

    // The lines of `text`, each with its line end; they point into `text`.
    static Lines of(const std::string& text);
    // The hunks in order; nothing when the lines that differ are too many to compare.
    static std::optional<std::vector<Hunk>> between(const Lines& before, const Lines& after);

    // The most cells the comparison's table may have.
    static constexpr std::size_t kMaxCells = std::size_t(1) << 22;
};

#endif
