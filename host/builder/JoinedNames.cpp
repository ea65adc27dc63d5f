/*
 * Cuts a text at its bars and trims the spaces, and joins names back with bars.
 */
#include "JoinedNames.h"

#include <algorithm>

std::vector<std::string> JoinedNames::split(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further bar, find gives npos and min turns it into the text's end, so the next
        // start ends the loop.
        const std::size_t end = std::min(text.find('|', start), text.size());
        const std::string part = text.substr(start, end - start);
        const std::size_t first = part.find_first_not_of(' ');
        // A part of spaces alone adds no name: "a | | b" gives a and b.
        if (first != std::string::npos)
            names.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return names;
}

std::string JoinedNames::joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " | ") + name;
    return text;
}
