/*
 * Hands the parser's events on to the library's document builder while keeping a stack of the open
 * objects and arrays, from which a fault gets its JSON pointer. A handler that returns false stops
 * the parse, so the first fault is the one kept. An element is counted in its array only once it
 * has passed its check or been closed, so until then the index is its own.
 */
#include "JsonChecker.h"

#include <algorithm>

// With false the builder does not throw on a parse error; the fault is reported through fault_
// instead.
JsonChecker::JsonChecker(nlohmann::ordered_json& document) : dom_(document, false) {}

std::optional<JsonChecker::Fault> JsonChecker::check(
    const std::string& text, nlohmann::ordered_json& document) {
    JsonChecker checker(document);
    nlohmann::ordered_json::sax_parse(text, &checker);
    return checker.fault_;
}

bool JsonChecker::string(string_t& text) {
    // Tested before value(), which would move an enclosing array's index on to the next element.
    if (text.find('\0') != std::string::npos)
        return fail(Problem::nulInText, text);
    return value() && dom_.string(text);
}

bool JsonChecker::start_object(std::size_t elements) {
    levels_.push_back(Level{});
    return dom_.start_object(elements);
}

bool JsonChecker::key(string_t& name) {
    // Leaving out the innermost level makes the pointer name the object itself, not its previous
    // member.
    if (name.find('\0') != std::string::npos)
        return fail(Problem::nulInKey, name, 0, levels_.size() - 1);
    Level& level = levels_.back();
    // Set before the search, so that the pointer of a duplicate ends in the repeated key.
    level.key = name;
    if (std::find(level.keys.begin(), level.keys.end(), name) != level.keys.end())
        return fail(Problem::duplicateKey, name);
    level.keys.push_back(name);
    return dom_.key(name);
}

bool JsonChecker::end_object() {
    // The object's own level goes first, so that value() counts the object in the array around it.
    levels_.pop_back();
    return value() && dom_.end_object();
}

bool JsonChecker::start_array(std::size_t elements) {
    Level level;
    level.array = true;
    levels_.push_back(level);
    return dom_.start_array(elements);
}

bool JsonChecker::end_array() {
    levels_.pop_back();
    return value() && dom_.end_array();
}

bool JsonChecker::parse_error(
    std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error) {
    // The position is just past the token at fault.
    std::size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
    if (error.id == 406)
        return fail(Problem::overflow, lastToken, start);
    std::string why = error.what();
    // The library's text reads "[json.exception...] parse error at line L, column C: WHY".
    std::size_t column = why.find("column ");
    std::size_t colon = why.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos)
        why = why.substr(colon + 2);
    // The position counts the characters read, so the last one is at position - 1; 0 is kept
    // because the unsigned subtraction would wrap.
    return fail(Problem::syntax, why, position == 0 ? 0 : position - 1);
}

bool JsonChecker::value() {
    if (!levels_.empty() && levels_.back().array)
        levels_.back().index++;
    return true;
}

bool JsonChecker::fail(Problem problem, std::string detail, std::size_t offset, std::size_t depth) {
    fault_ = Fault{problem, current(depth), offset, std::move(detail)};
    return false;
}

nlohmann::json::json_pointer JsonChecker::current(std::size_t depth) const {
    nlohmann::json::json_pointer at;
    // For a fault at the third element in {"a": [1, 2, ...]} this gives /a/2; an object still
    // without a key adds nothing.
    for (std::size_t i = 0; i < depth && i < levels_.size(); i++) {
        const Level& level = levels_[i];
        if (level.array)
            at /= level.index;
        else if (!level.keys.empty())
            at /= level.key;
    }
    return at;
}
