#ifndef KORVALINT_STRING_VIEW_H
#define KORVALINT_STRING_VIEW_H

// A line of text that a person reads: an alert's message, a caption.
#include <View.h>

#include <string>

class BStringView : public BView {
public:
    // `text` may be NULL (empty).
    BStringView(BRect frame, const char* name, const char* text,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
    ~BStringView() override;

    void SetText(const char* text);
    const char* Text() const;
    // Where the text stands across the view; B_ALIGN_LEFT at first.
    void SetAlignment(alignment flag);
    alignment Alignment() const;

    // The text by its alignment, centred in the view's height; the view colour is its parent's
    // when it has one.
    void Draw(BRect updateRect) override;
    void AttachedToWindow() override;

private:
    std::string fText;
    alignment fAlignment = B_ALIGN_LEFT;
};

#endif
