#ifndef KORVALINT_ALERT_H
#define KORVALINT_ALERT_H

// A modal window with a text and up to three buttons; Go blocks until one is chosen.
#include <InterfaceDefs.h>
#include <Window.h>

#include <future>
#include <string>
#include <vector>

class BButton;

class BAlert : public BWindow {
public:
    // Buttons after the first may be NULL; they are laid out from button0 to button2.
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
        const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
        alert_type type = B_INFO_ALERT);
    ~BAlert() override;

    // Shows the alert and blocks the calling thread until the desktop's alert responder has
    // answered it (in this thread); then deletes the alert and returns the chosen index. With no
    // responder, on a display a person clicks a button (or presses Enter on the focused one);
    // headless the alert is written to standard error and the first button is chosen. Never call
    // it with the alert locked.
    int32 Go();
    // A button's click, on the alert's own thread.
    void MessageReceived(BMessage* message) override;

    const char* Text() const;
    // The index-th button (0 to CountButtons() - 1), or NULL.
    BButton* ButtonAt(int32 index) const;
    int32 CountButtons() const;
    alert_type Type() const;
    button_width ButtonWidth() const;

private:
    friend class BDesktop;

    enum : uint32 { kChosen = '_kAC' };

    // Blocks until a button has been clicked and returns its index.
    int32 WaitForClick();

    std::string fText;
    std::promise<int32> fClicked;  // set once, in the alert's thread
    bool fAnswered = false;        // guarded by the alert's lock
    alert_type fType;
    button_width fButtonWidth;
    std::vector<BButton*> fButtons;  // in the view tree, which owns them
};

#endif
