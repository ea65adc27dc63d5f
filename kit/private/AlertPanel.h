#ifndef KORVALINT_ALERT_PANEL_H
#define KORVALINT_ALERT_PANEL_H

// Kit-private: source files outside the kit should not include this header.
// What an alert shows behind its buttons: the panel colour, a darker stripe down the left edge
// with the icon of the alert's type over it, and a text view that holds the text, wrapped to the
// room right of the icon.
#include <View.h>

#include <string>

class BTextView;

class AlertPanel : public BView {
public:
    // Where the text starts: right of the icon, or at the margin for B_EMPTY_ALERT.
    static float TextLeft(alert_type type);
    // The bottom of what the panel shows above the buttons, for a text `textHeight` high.
    static float ContentBottom(alert_type type, float textHeight);

    AlertPanel(BRect frame, alert_type type);

    // Wraps `text` to the panel's width right of the icon; returns the text's height.
    float SetText(const std::string& text);
    // The child that shows the text: neither editable nor selectable.
    BTextView* TextView() const;
    void Draw(BRect updateRect) override;

private:
    void DrawIcon(BRect icon);
    // The exclamation mark of the warning and stop icons, in the high colour.
    void DrawExclamation(BRect icon);

    alert_type fType;
    BTextView* fTextView;
};

#endif
