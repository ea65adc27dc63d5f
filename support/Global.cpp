#include <Global.h>

#include <Alert.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Room for 30 characters and the terminating zero.
constexpr size_t kNumberBufferSize = 31;

template <typename Value> char* FormatNumber(const char* format, Value value) {
    char* buffer = static_cast<char*>(malloc(kNumberBufferSize));
    if (buffer != nullptr)
        snprintf(buffer, kNumberBufferSize, format, value);
    return buffer;
}

// A whole number below 10^15 (most edges are) as "%f" writes it: its digits and ".000000";
// the length written, 0 for any other value.
size_t WholeText(double value, char* text) {
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value))
        return 0;
    char* at = text;
    // The sign of a negative zero stays, as printf writes it.
    if (std::signbit(value))
        *at++ = '-';
    at = std::to_chars(at, at + 16, static_cast<long long>(std::fabs(value))).ptr;
    memcpy(at, ".000000", 7);
    return at + 7 - text;
}

// What "%f" writes, cut as FormatNumber cuts it. to_chars writes the same characters as printf
// does, without its cost, which a component pays for each of its edges.
char* FixedText(double value) {
    // Room for the largest double written in full: 309 digits, the sign, the point and six.
    char text[320];
    size_t length = WholeText(value, text);
    if (length == 0)
        length = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr -
                 text;
    length = std::min<size_t>(length, kNumberBufferSize - 1);
    char* buffer = static_cast<char*>(malloc(kNumberBufferSize));
    if (buffer != nullptr) {
        memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return buffer;
}

// The whole text, however long the parts are.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measure;
    va_copy(measure, arguments);
    int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? length : 0, '\0');
    vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

const char* Shown(const char* text) {
    return text != nullptr ? text : "(null)";
}

void ShowAlert(const std::string& text) {
    // Go runs the alert in this thread and deletes it; the alert keeps its own copy of the text.
    BAlert* alert = new BAlert(
        "Debug Only", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    alert->Go();
}

}  // namespace

char* IntToStr(int value) {
    return FormatNumber("%d", value);
}

char* IntToStr(long value) {
    return FormatNumber("%ld", value);
}

char* FloatToStr(float value) {
    return FixedText(static_cast<double>(value));
}

char* FloatToStr(double value) {
    return FixedText(value);
}

int StrToInt(const char* text) {
    return atoi(text);
}

int StrToInt(char* text) {
    return atoi(text);
}

long StrToLong(const char* text) {
    return atol(text);
}

long StrToLong(char* text) {
    return atol(text);
}

double StrToDouble(const char* text) {
    return atof(text);
}

double StrToDouble(char* text) {
    return atof(text);
}

std::string StrCopy(std::string source, int start, int count) {
    // The unsigned compare turns a negative start into a huge one, so it gives the empty text.
    if (static_cast<unsigned int>(start) >= source.length() || count <= 0)
        return std::string();
    return source.substr(start, count);
}

void ShowMessage(const char* text) {
    ShowAlert(Shown(text));
}

void ShowMessage(char* text) {
    ShowAlert(Shown(text));
}

void ShowMessage(const char* text, BRect rect) {
    ShowAlert(Format("%s : left: %f, top: %f, right: %f, bottom: %f", Shown(text), rect.left,
        rect.top, rect.right, rect.bottom));
}

void ShowMessage(const char* text, BPoint point) {
    ShowAlert(Format("%s : x: %f, y: %f", Shown(text), point.x, point.y));
}

void ShowMessage(const char* text, int32 value) {
    ShowAlert(Format("%s : %d", Shown(text), value));
}

void ShowMessageHexa(const char* text, int32 value) {
    ShowAlert(Format("%s : %x", Shown(text), static_cast<uint32>(value)));
}

void ShowMessage(const char* text, const char* detail) {
    ShowAlert(Format("%s : %s", Shown(text), Shown(detail)));
}
