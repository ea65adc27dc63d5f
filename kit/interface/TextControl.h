#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

// A labelled one-line text field.
#include <Control.h>

#include <string>

class BTextControl : public BControl {
public:
    // A frame shorter than the font needs grows to 18 units high; `label` and `text` may be NULL.
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
        BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    // NULL empties the text.
    virtual void SetText(const char* text);
    const char* Text() const;

    void GetPreferredSize(float* width, float* height) override;
    // The label on the left, then a framed box holding the text.
    void Draw(BRect updateRect) override;
    // Where the text box starts: after the label (its width rounded up, plus 5), or at 0.
    float Divider() const;

private:
    std::string fText;
};

#endif
