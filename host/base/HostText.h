#ifndef KORVALINT_HOST_TEXT_H
#define KORVALINT_HOST_TEXT_H

// Pieces of text that the host's messages and skeletons share.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

// A number in its shortest form ("%g"): 10 rather than 10.000000.
inline std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// [A-Za-z_][A-Za-z0-9_]*: what a member's or a class's name must be.
inline bool isIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// The words separated by ", ".
inline std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : ", ") + word;
    return text;
}

#endif
