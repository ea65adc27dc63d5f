#ifndef KORVALINT_BOX_H
#define KORVALINT_BOX_H

// A frame around a group of views, with an optional label (a text or a view) in its top edge.
// The grouped views are the box's children.
#include <View.h>

#include <string>

class BBox : public BView {
public:
    BBox(BRect frame, const char* name = nullptr,
        uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
        uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
        border_style border = B_FANCY_BORDER);
    ~BBox() override;

    virtual void SetBorder(border_style border);
    border_style Border() const;

    // A text label (NULL: none); it replaces a label view, which is deleted.
    void SetLabel(const char* label);
    // A view as the label, put at the label's place as the box's child (the box owns it); NULL
    // removes the label. Replaces a text label.
    status_t SetLabel(BView* viewLabel);
    const char* Label() const;
    BView* LabelView() const;

    // Where the grouped views have room: inside the border's lines (two units of a fancy
    // border, one of a plain one) and below the label.
    BRect InnerFrame();

    // The border (B_FANCY_BORDER: an etched line, a shadow and a light line beside it;
    // B_PLAIN_BORDER: one line; B_NO_BORDER: none) and the text label over its top edge.
    void Draw(BRect updateRect) override;
    // Takes its parent's view colour, as a panel's group does.
    void AttachedToWindow() override;

private:
    // The row of the top edge: through the middle of a label, else the top row.
    float TopEdge() const;
    // The rows the label takes from the top: a text's font height or a label view's; 0 without.
    float LabelHeight() const;
    void DrawFrame(BRect frame);
    void RemoveLabelView();

    border_style fBorder;
    std::string fLabel;
    bool fHasLabel = false;
    BView* fLabelView = nullptr;  // a child of the box, which owns it
};

#endif
