#ifndef KORVALINT_MARKER_MEMO_H
#define KORVALINT_MARKER_MEMO_H

// What earlier marker searches of one file found, kept while the file changes only by
// insertions through its own TFileRW, each of which shifts what is kept: a later search from
// the same line for the same marker is answered without reading the file again. It holds for
// the file's size and for its writer's count of bytes written when it was last sealed; any
// other change of either clears it, and so does any change by another writer, which its TFileRW
// tells from the file's stamp.
#include <SupportDefs.h>

#include <string>
#include <vector>

class TMarkerMemo {
public:
    // Clears what is kept unless the file still has the size and the writer's count it was
    // sealed with.
    void Validate(off_t size, int32 written);
    // Ties what is kept to the file as it is now.
    void Seal(off_t size, int32 written);
    bool Holds(off_t size, int32 written) const;
    void Clear();

    // The line remembered for a search from lineStart for marker (-1: none holds it).
    bool Find(off_t lineStart, const char* marker, off_t* line) const;
    void Remember(off_t lineStart, const char* marker, off_t line);
    // Shifts what is kept past an insertion of text at offset; what the text itself holds is
    // taken into account. Anything but whole lines inserted at a line start clears it.
    void Inserted(off_t offset, const std::string& text, bool atLineStart);

private:
    struct Entry {
        std::string marker;
        off_t lineStart;
        off_t line;  // -1: no line from lineStart on holds the marker
    };

    std::vector<Entry> fEntries;
    off_t fSize = -1;
    int32 fWritten = -1;
};

#endif
