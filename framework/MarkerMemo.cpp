#include <MarkerMemo.h>

#include <cstring>
#include <string_view>

namespace {

// Searches seldom use more markers than this on one file; past it the memo starts afresh.
constexpr size_t kMaxEntries = 32;

const std::string_view kTerminators("\n\0", 2);

bool EndsALine(char byte) {
    return kTerminators.find(byte) != std::string_view::npos;
}

// The start, within text, of the first of its lines that holds marker, or -1.
off_t LineInText(const std::string& text, const std::string& marker) {
    if (marker.find('\n') != std::string::npos)
        return -1;
    size_t hit = text.find(marker);
    if (hit == std::string::npos)
        return -1;
    size_t stop = std::string_view(text).substr(0, hit).find_last_of(kTerminators);
    return stop == std::string_view::npos ? 0 : static_cast<off_t>(stop + 1);
}

}  // namespace

void TMarkerMemo::Validate(off_t size, int32 written) {
    if (!Holds(size, written))
        Clear();
}

void TMarkerMemo::Seal(off_t size, int32 written) {
    fSize = size;
    fWritten = written;
}

bool TMarkerMemo::Holds(off_t size, int32 written) const {
    return size == fSize && written == fWritten;
}

void TMarkerMemo::Clear() {
    fEntries.clear();
    fSize = -1;
    fWritten = -1;
}

bool TMarkerMemo::Find(off_t lineStart, const char* marker, off_t* line) const {
    for (const Entry& entry : fEntries) {
        if (entry.lineStart == lineStart && entry.marker == marker) {
            *line = entry.line;
            return true;
        }
    }
    return false;
}

void TMarkerMemo::Remember(off_t lineStart, const char* marker, off_t line) {
    if (fEntries.size() >= kMaxEntries)
        fEntries.clear();
    fEntries.push_back(Entry{marker, lineStart, line});
}

void TMarkerMemo::Inserted(off_t offset, const std::string& text, bool atLineStart) {
    if (!atLineStart || text.empty() || !EndsALine(text.back())) {
        Clear();
        return;
    }
    const off_t length = static_cast<off_t>(text.size());
    for (Entry& entry : fEntries) {
        // Lines before the insertion keep their places, those after it move down.
        if (offset <= entry.lineStart) {
            entry.lineStart += length;
            entry.line = entry.line < 0 ? -1 : entry.line + length;
            continue;
        }
        if (entry.line >= 0 && offset > entry.line)
            continue;
        // The new lines lie between the search's start and what it found.
        const off_t inText = LineInText(text, entry.marker);
        if (inText >= 0)
            entry.line = offset + inText;
        else if (entry.line >= 0)
            entry.line += length;
    }
}
