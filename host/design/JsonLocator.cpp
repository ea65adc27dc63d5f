/*
 * Finds the line and column of the value a JSON pointer names by scanning the text itself.
 * offsetOf goes down one token at a time through findMember and findElement, which step over whole
 * values with nextItem, and positionOf turns the offset reached into a position. Line starts and
 * the element offsets of visited arrays are stored on first use and hold only for an unchanged
 * text. The skipping functions look for where a value ends and do not check its syntax.
 */
#include "JsonLocator.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

TextPosition JsonLocator::locate(const nlohmann::json::json_pointer& pointer) const {
    return positionOf(offsetOf(pointer));
}

TextPosition JsonLocator::locateRepeat(const nlohmann::json::json_pointer& pointer) const {
    if (pointer.empty())
        return locate(pointer);
    std::size_t object = offsetOf(pointer.parent_pointer());
    std::size_t second = npos;
    // A skip of 1 passes over the first match: in {"a": 1, "a": 2} the pointer /a leads to offset
    // 14, the 2. Without a second match the plain location serves.
    if (object < text_.size() && text_[object] == '{')
        second = findMember(object, pointer.back(), 1);
    return second == npos ? locate(pointer) : positionOf(second);
}

std::size_t JsonLocator::offsetOf(const nlohmann::json::json_pointer& pointer) const {
    std::size_t at = skipSpace(0);
    // Walk the pointer's tokens from the root, one level at a time.
    for (const std::string& token : tokensOf(pointer)) {
        std::size_t next = npos;
        if (at < text_.size() && text_[at] == '{')
            next = findMember(at, token);
        else if (at < text_.size() && text_[at] == '[' && isIndex(token))
            next = findElement(at, std::stoul(token));
        // A token that leads nowhere ends the walk at the deepest value found, so a missing member
        // is placed at its object.
        if (next == npos)
            break;
        at = next;
    }
    return at;
}

std::vector<std::string> JsonLocator::tokensOf(const nlohmann::json::json_pointer& pointer) {
    std::vector<std::string> tokens;
    // The pointer can only be taken apart from its end, hence the insertion at the front. Its
    // tokens come unescaped, ready to compare with decoded keys.
    for (auto p = pointer; !p.empty(); p = p.parent_pointer())
        tokens.insert(tokens.begin(), p.back());
    return tokens;
}

bool JsonLocator::isIndex(const std::string& token) {
    return !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
}

TextPosition JsonLocator::positionOf(std::size_t offset) const {
    if (lineStarts_.empty()) {
        lineStarts_.push_back(0);
        for (std::size_t i = 0; i < text_.size(); i++) {
            if (text_[i] == '\n')
                lineStarts_.push_back(i + 1);
        }
    }
    offset = std::min(offset, text_.size());
    auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin());
    return TextPosition{line, offset - lineStarts_[line - 1] + 1};
}

std::size_t JsonLocator::skipSpace(std::size_t at) const {
    while (at < text_.size() && isSpace(text_[at]))
        at++;
    return at;
}

std::size_t JsonLocator::skipString(std::size_t at) const {
    for (at++; at < text_.size() && text_[at] != '"'; at++) {
        // An escape takes the next character with it, so an escaped quote does not end the string.
        if (text_[at] == '\\')
            at++;
    }
    return at + 1;
}

std::size_t JsonLocator::skipValue(std::size_t at) const {
    if (at >= text_.size())
        return at;
    if (text_[at] == '"')
        return skipString(at);
    if (text_[at] != '{' && text_[at] != '[') {
        while (at < text_.size() && !isSpace(text_[at]) && text_[at] != ',' && text_[at] != '}' &&
               text_[at] != ']')
            at++;
        return at;
    }
    // Both kinds of bracket share one count, and strings are skipped whole so that brackets in
    // them do not count: {"a": "}"} ends after its tenth character.
    int depth = 0;
    while (at < text_.size()) {
        char c = text_[at];
        if (c == '"') {
            at = skipString(at);
            continue;
        }
        if (c == '{' || c == '[')
            depth++;
        else if (c == '}' || c == ']')
            depth--;
        at++;
        if (depth == 0)
            break;
    }
    return at;
}

std::size_t JsonLocator::findMember(std::size_t at, const std::string& key, int skip) const {
    at = skipSpace(at + 1);
    while (at < text_.size() && text_[at] == '"') {
        std::size_t keyEnd = skipString(at);
        // The key is decoded before comparing, since it may be written with escapes that the
        // pointer's token does not have.
        std::string found = nlohmann::json::parse(text_.substr(at, keyEnd - at)).get<std::string>();
        std::size_t value = skipSpace(skipSpace(keyEnd) + 1);
        // skip goes down only on a matching key, because the comparison comes first.
        if (found == key && skip-- == 0)
            return value;
        at = nextItem(value);
    }
    return npos;
}

std::size_t JsonLocator::findElement(std::size_t at, std::size_t index) const {
    // Elements are keyed by the offset of their array's bracket. The first visit records them all,
    // so later lookups in the same array need no new walk; [10, 20] at offset 0 gives 1 and 5.
    auto [walked, fresh] = elements_.try_emplace(at);
    std::vector<std::size_t>& offsets = walked->second;
    if (fresh) {
        for (std::size_t item = skipSpace(at + 1); item < text_.size() && text_[item] != ']';
             item = nextItem(item))
            offsets.push_back(item);
    }
    return index < offsets.size() ? offsets[index] : npos;
}

std::size_t JsonLocator::nextItem(std::size_t value) const {
    // After the last item this stops on the closing bracket, which ends the loops of findMember
    // and findElement.
    std::size_t at = skipSpace(skipValue(value));
    if (at < text_.size() && text_[at] == ',')
        at = skipSpace(at + 1);
    return at;
}
