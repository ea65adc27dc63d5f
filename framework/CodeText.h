#ifndef KORVALINT_CODE_TEXT_H
#define KORVALINT_CODE_TEXT_H

// Pieces of generated C++ that every component's generator writes the same way.
#include <string>

// The skeleton lines the generators' insertions look for. No generated text may hold one, or a
// later insertion would take the generated line for the skeleton's.
inline constexpr const char* kGuardLine = "#ifndef";
inline constexpr const char* kGuardDefine = "#define";
inline constexpr const char* kClassLine = "class";
inline constexpr const char* kPublicLine = "public:";
inline constexpr const char* kBrace = "{";
inline constexpr const char* kMessageFunction = "::MessageReceived";
inline constexpr const char* kSwitchLine = "switch";
inline constexpr const char* kLastCaseLine = "defaut";
inline constexpr const char* kAttachedFunction = "::AttachedToWindow";
inline constexpr const char* kBaseCallLine = "BView";
inline constexpr const char* kMarkerLines[] = {kGuardLine, kGuardDefine, kClassLine, kPublicLine,
    kBrace, kMessageFunction, kSwitchLine, kLastCaseLine, kAttachedFunction, kBaseCallLine};

// A property value as the body of a C string literal, so that a quote, a backslash or a line
// end in a name or label can neither break the generated source nor add lines to it. The first
// character of every marker word is written as an octal escape: the text stays the same for the
// compiler, but no marker appears in the generated line. A text without marker words and
// special characters comes out unchanged.
std::string EscapedLiteral(const std::string& value);

// The four-character code of a message constant: its last four characters, or nothing when it
// is shorter.
std::string MessageCode(const std::string& message);

#endif
