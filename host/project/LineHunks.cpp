/*
 * Splits texts into lines and finds where two lists of lines differ. between() trims the common
 * ends, fills a table of longest common subsequences from its end, then walks it from the start,
 * gathering each stretch of unmatched lines into a hunk whose positions count from the start of
 * the full lists.
 */
#include "LineHunks.h"

#include <algorithm>
#include <cstdint>

LineHunks::Lines LineHunks::of(const std::string& text) {
    // Lines keep their newline, so "a\nb" gives "a\n" and "b"; empty text gives none.
    Lines lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.emplace_back(text.data() + start, next - start);
        start = next;
    }
    return lines;
}

std::optional<std::vector<LineHunks::Hunk>> LineHunks::between(
    const Lines& before, const Lines& after) {
    // The common first and last lines are set aside: only the lines between go in the table.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        head++;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        tail++;
    const std::size_t rows = before.size() - head - tail, columns = after.size() - head - tail;
    // No value means the table would be too large; equal lists give an empty vector.
    if ((rows + 1) * (columns + 1) > kMaxCells)
        return std::nullopt;
    // common[i][j]: the longest common run of lines of before[head + i..] and after[head + j..].
    std::vector<std::uint32_t> common((rows + 1) * (columns + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
        return common[i * (columns + 1) + j];
    };
    // Backwards, since a cell reads the ones below and to the right; the extra row and column stay
    // 0.
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;)
            at(i, j) = before[head + i] == after[head + j] ? at(i + 1, j + 1) + 1
                                                           : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::vector<Hunk> hunks;
    std::size_t i = 0, j = 0;
    while (i < rows || j < columns) {
        if (i < rows && j < columns && before[head + i] == after[head + j]) {
            i++;
            j++;
            continue;
        }
        Hunk hunk{head + i, 0, head + j, 0};
        while ((i < rows || j < columns) &&
               !(i < rows && j < columns && before[head + i] == after[head + j])) {
            // On a tie the before line goes first: x against y gives one hunk with both counts 1.
            if (j == columns || (i < rows && at(i + 1, j) >= at(i, j + 1))) {
                i++;
                hunk.beforeCount++;
            } else {
                j++;
                hunk.afterCount++;
            }
        }
        hunks.push_back(hunk);
    }
    return hunks;
}
