#ifndef KORVALINT_JSON_LOCATOR_H
#define KORVALINT_JSON_LOCATOR_H

// Finds where a value of a well-formed JSON text stands, so errors can name a line and column.
// Each array it walks is indexed once and the line starts are found once, so locating many
// values of one text costs about one pass over it.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

class JsonLocator {
public:
    explicit JsonLocator(std::string_view text) : text_(text) {}

    // Where the value at `pointer` starts; the nearest enclosing value that exists when the
    // pointer goes further than the text does (a missing field points at its object).
    TextPosition locate(const nlohmann::json::json_pointer& pointer) const;
    // Where the second member of the same name as the last token of `pointer` starts, in the
    // object the rest of the pointer leads to (the first when there is no second).
    TextPosition locateRepeat(const nlohmann::json::json_pointer& pointer) const;
    // Line and column of a byte offset.
    TextPosition positionOf(std::size_t offset) const;

    // The pointer's reference tokens, from the root down.
    static std::vector<std::string> tokensOf(const nlohmann::json::json_pointer& pointer);
    // Whether a token names an array element.
    static bool isIndex(const std::string& token);

private:
    std::size_t skipSpace(std::size_t at) const;
    std::size_t skipString(std::size_t at) const;
    std::size_t skipValue(std::size_t at) const;
    // Offset of the object or array that `pointer` leads to, as far as the text goes.
    std::size_t offsetOf(const nlohmann::json::json_pointer& pointer) const;
    // Offset of the member `key` of the object at `at`, or npos; `skip` same-named members are
    // passed over first.
    std::size_t findMember(std::size_t at, const std::string& key, int skip = 0) const;
    // Offset of the element `index` of the array at `at`, or npos.
    std::size_t findElement(std::size_t at, std::size_t index) const;
    // What follows the member or element whose value starts at `value`: the next one, or the
    // closing bracket.
    std::size_t nextItem(std::size_t value) const;

    std::string_view text_;
    // The offsets of the elements of each array walked, by the array's offset.
    mutable std::unordered_map<std::size_t, std::vector<std::size_t>> elements_;
    mutable std::vector<std::size_t> lineStarts_;  // found on the first position asked
};

#endif
