#ifndef KORVALINT_PROPERTY_ROW_VIEW_H
#define KORVALINT_PROPERTY_ROW_VIEW_H

// One row of the Properties window: the property's name, then the editor of its type, in
// place (a text or number field, a pop-up of names, a box per flag, a check box), and under it
// the reason an edit was refused, the refused text kept in the editor. A press on the name opens
// the standard property editor; an edit made in the row posts kEditInPlace to the window.
#include "PropertyRowTypes.h"

#include <View.h>

#include <string>
#include <vector>

class BCheckBox;
class BMenuField;
class BTextControl;

class TPropertyRowView : public BView {
public:
    // Where the editors start, from the row's left.
    static constexpr float kDivider = 96;
    static constexpr float kLineHeight = 22;

    // `top` and `width`: where the row stands in the list; `index`: its place there.
    TPropertyRowView(float top, float width, int32 index, const PropertyRowTypes::Row& type,
        const std::string& value);

    const std::string& Name() const { return fType.name; }
    TPropertyEditor Editor() const { return fType.editor; }
    int32 Index() const { return fIndex; }
    // The value as the component holds it. A number typed stays as typed while it stands for
    // the stored number, and a refused text stays until the next edit of the row.
    void SetValue(const std::string& stored);
    const std::string& Value() const { return fStored; }
    // The value the editor holds, as it would be sent.
    std::string Typed() const;
    // The editor's text, as a person reads it.
    std::string Shown() const;
    // Shows `why` under the editor, which holds `typed` again.
    void Refuse(const std::string& typed, const std::string& why);
    void ClearRefusal();
    // Why the last edit was refused; empty when it was not.
    const std::string& Refusal() const;
    // The row's height: its editor's, and a line more while it shows a refusal.
    float Height() const;

    void Draw(BRect updateRect) override;
    // A press on the name asks the window to open the standard editor (kOpenEditor, "row").
    void MouseDown(BPoint where) override;

private:
    void AddEditor(float width);
    void AddFlagBoxes(float width);
    void Show(const std::string& value);
    BMessage* EditMessage() const;

    PropertyRowTypes::Row fType;
    int32 fIndex;
    std::string fStored;
    // Why the last edit was refused, drawn under the editor, which keeps the refused text
    // meanwhile; empty: none.
    std::string fRefusal;
    BTextControl* fField = nullptr;          // each owned through the view tree, one of them set
    BMenuField* fChoices = nullptr;
    std::vector<BCheckBox*> fBoxes;          // the flags', or the one of a bool
    float fEditorHeight = kLineHeight;
};

#endif
