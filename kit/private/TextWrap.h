#ifndef KORVALINT_TEXT_WRAP_H
#define KORVALINT_TEXT_WRAP_H

// Kit-private: source files outside the kit should not include this header.
// Breaks a text into the lines that fit a width in a view's font: at spaces, at line breaks
// in the text, and inside a word only when the word alone is wider than the width.
#include <string>
#include <vector>

class BView;

class TextWrap {
public:
    // The lines of `text` (UTF-8) no wider than `width` when drawn in `view`'s font; the spaces
    // where a line was broken are dropped. An empty text is one empty line.
    static std::vector<std::string> Lines(const BView* view, const std::string& text, float width);

private:
    static void WrapParagraph(const BView* view, const std::string& paragraph, float width,
        std::vector<std::string>* lines);
    // The longest start of `word` (whole UTF-8 characters, at least one) that fits `width`.
    static size_t FittingPrefix(const BView* view, const std::string& word, float width);
};

#endif
