#include <CodeText.h>

#include <cstdio>

std::string EscapedLiteral(const std::string& value) {
    std::string escaped;
    for (unsigned char c : value) {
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
                if (c < 0x20 || c == 0x7f) {
                    // Always three digits, so that a following digit is not taken in.
                    char octal[5];
                    snprintf(octal, sizeof(octal), "\\%03o", c);
                    escaped += octal;
                } else {
                    escaped += static_cast<char>(c);
                }
        }
    }
    return escaped;
}

std::string MessageCode(const std::string& message) {
    return message.size() < 4 ? std::string() : message.substr(message.size() - 4);
}
