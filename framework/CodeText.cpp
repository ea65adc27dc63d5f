/*
 * Prepares property text for generated source: one pass marks where marker words start, a second
 * escapes those positions and the characters a string literal cannot hold as they are.
 */
#include <CodeText.h>

#include <cstdio>
#include <vector>

namespace {

// Three octal digits always, so that a following digit is not taken in.
std::string OctalEscape(unsigned char c) {
    // Room for the backslash, three digits and the closing zero; an unsigned char needs no more,
    // 255 being 377 in octal.
    char octal[5];
    snprintf(octal, sizeof(octal), "\\%03o", c);
    return octal;
}

// The positions of `value` where a marker starts.
std::vector<bool> MarkerStarts(const std::string& value) {
    std::vector<bool> starts(value.size(), false);
    for (const char* marker : kMarkerLines) {
        // Moving on by one position also finds occurrences that overlap.
        for (size_t at = value.find(marker); at != std::string::npos;
             at = value.find(marker, at + 1))
            starts[at] = true;
    }
    return starts;
}

}  // namespace

std::string EscapedLiteral(const std::string& value) {
    const std::vector<bool> markerStarts = MarkerStarts(value);
    std::string escaped;
    for (size_t i = 0; i < value.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // Escaping the first character is enough to break the word: "class" becomes \143lass.
        if (markerStarts[i]) {
            escaped += OctalEscape(c);
            continue;
        }
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                // Bytes from 0x80 up pass unchanged, so UTF-8 labels stay as they are.
                if (c < 0x20 || c == 0x7f)
                    escaped += OctalEscape(c);
                else
                    escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

std::string MessageCode(const std::string& message) {
    // The length test comes first because size() - 4 would wrap round on a shorter text.
    return message.size() < 4 ? std::string() : message.substr(message.size() - 4);
}
