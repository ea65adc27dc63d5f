/*
 * Breaks text into lines by measured width. Lines splits it at new lines and gives each paragraph
 * to WrapParagraph, which adds words while the joined line fits and has FittingPrefix cut a word
 * too wide for a line of its own.
 */
#include <TextWrap.h>

#include <View.h>

namespace {

bool IsContinuation(char c) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits.
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

}  // namespace

std::vector<std::string> TextWrap::Lines(
    const BView* view, const std::string& text, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // For the last paragraph `end` is npos; the count is then still large enough to reach the
        // end of the text.
        WrapParagraph(view, text.substr(start, end - start), width, &lines);
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

void TextWrap::WrapParagraph(
    const BView* view, const std::string& paragraph, float width, std::vector<std::string>* lines) {
    std::string line;
    size_t at = 0;
    // The body runs once even for an empty paragraph, so a blank line stays in the result.
    do {
        const size_t space = paragraph.find(' ', at);
        std::string word = paragraph.substr(at, space - at);
        at = space == std::string::npos ? paragraph.size() : space + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (view->StringWidth(joined.c_str()) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines->push_back(line);
        // A word wider than the line is cut where it reaches the edge.
        while (view->StringWidth(word.c_str()) > width) {
            const size_t cut = FittingPrefix(view, word, width);
            lines->push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    } while (at < paragraph.size());
    lines->push_back(line);
}

size_t TextWrap::FittingPrefix(const BView* view, const std::string& word, float width) {
    size_t fitting = 0;
    for (size_t end = 1; end <= word.size(); end++) {
        if (end < word.size() && IsContinuation(word[end]))
            continue;
        // The first character is taken even when it is too wide: a cut of 0 would keep
        // WrapParagraph's loop from ending.
        if (fitting > 0 && view->StringWidth(word.substr(0, end).c_str()) > width)
            break;
        fitting = end;
    }
    return fitting;
}
