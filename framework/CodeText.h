#ifndef KORVALINT_CODE_TEXT_H
#define KORVALINT_CODE_TEXT_H

// Pieces of generated C++ that every component's generator writes the same way.
#include <string>

// A property value as the body of a C string literal, so that a quote, a backslash or a line
// end in a name or label can neither break the generated source nor add lines to it.
std::string EscapedLiteral(const std::string& value);

// The four-character code of a message constant: its last four characters, or nothing when it
// is shorter.
std::string MessageCode(const std::string& message);

#endif
