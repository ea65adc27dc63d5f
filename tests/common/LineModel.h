#ifndef KORVALINT_TESTS_LINE_MODEL_H
#define KORVALINT_TESTS_LINE_MODEL_H

// A plain in-memory model of the line reader and of the marker search, for tests and fuzzers to
// compare the file-based implementation against.
#include <optional>
#include <string>
#include <vector>

namespace line_model {

struct Line {
    std::string text;  // without its terminator
    size_t begin = 0;  // offset of its first byte
    size_t next = 0;   // offset just after its terminator (or the end of the file)
};

// Lines end at a line end or a zero byte, which are consumed and not stored; a last line without
// a terminator counts; an empty file has none.
inline std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        Line line;
        line.begin = pos;
        while (pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != '\0')
            line.text += bytes[pos++];
        if (pos < bytes.size())
            pos++;
        line.next = pos;
        lines.push_back(line);
    }
    return lines;
}

inline bool Holds(const std::string& line, const char* marker) {
    return marker == nullptr || line.find(marker) != std::string::npos;
}

// Where the marker search inserts, or nothing when no place is found. A null marker switches its
// test off.
inline std::optional<size_t> InsertionOffset(const std::string& bytes, const char* functionName,
    const char* afterLocation, const char* beforeLocation) {
    bool inside = false;
    bool afterSeen = false;
    for (const Line& line : SplitLines(bytes)) {
        inside = inside || Holds(line.text, functionName);
        if (!inside)
            continue;
        afterSeen = afterSeen || Holds(line.text, afterLocation);
        if (!afterSeen)
            continue;
        if (beforeLocation == nullptr)
            return line.next;
        if (Holds(line.text, beforeLocation))
            return line.begin;
    }
    return std::nullopt;
}

// The bytes that the search inserts at `offset` for `text`: a line end first when the text goes
// after a last line that has none, so the text starts on a line of its own.
inline std::string InsertedText(const std::string& bytes, size_t offset,
    const char* beforeLocation, const std::string& text) {
    const bool afterLastLine = beforeLocation == nullptr && offset == bytes.size() &&
                               !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\0';
    return afterLastLine && !text.empty() ? "\n" + text : text;
}

}  // namespace line_model

#endif
