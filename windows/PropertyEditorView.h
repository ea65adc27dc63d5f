#ifndef KORVALINT_PROPERTY_EDITOR_VIEW_H
#define KORVALINT_PROPERTY_EDITOR_VIEW_H

// The property editor's content: a text field labelled with the property's name, and the
// "Validate" and "Cancel" buttons, laid out at fixed places whatever the window's size.
#include <InterfaceDefs.h>
#include <Rect.h>
#include <View.h>

class BButton;
class BTextControl;

// The editor's background colour.
inline constexpr rgb_color kGray = {219, 219, 219, 255};

class TPropertyEditorView : public BView {
public:
    explicit TPropertyEditorView(BRect frame);
    ~TPropertyEditorView() override = default;

    // Children of this view, deleted with it through the view tree.
    BTextControl* fEdit = nullptr;  // Enter in it sends PROPERTY_EDITOR_VALIDATE, as Validate does
    BButton* fValidate = nullptr;  // sends PROPERTY_EDITOR_VALIDATE to the window
    BButton* fCancel = nullptr;    // sends PROPERTY_EDITOR_CANCEL to the window
};

#endif
