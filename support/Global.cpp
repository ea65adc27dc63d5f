#include <Global.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Room for 30 characters and the terminating zero.
constexpr size_t kNumberBufferSize = 31;

template <typename Value>
char* FormatNumber(const char* format, Value value) {
    char* buffer = static_cast<char*>(malloc(kNumberBufferSize));
    if (buffer != NULL)
        snprintf(buffer, kNumberBufferSize, format, value);
    return buffer;
}

} // namespace

char* IntToStr(int value) {
    return FormatNumber("%d", value);
}

char* IntToStr(long value) {
    return FormatNumber("%ld", value);
}

char* FloatToStr(float value) {
    return FormatNumber("%f", static_cast<double>(value));
}

char* FloatToStr(double value) {
    return FormatNumber("%f", value);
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
