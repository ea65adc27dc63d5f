#include <Alert.h>

#include <Button.h>
#include <Desktop.h>
#include <Message.h>
#include <StringView.h>

#include <algorithm>
#include <cstdio>

namespace {

// The kit's alert metrics: at least 310 wide, a text area above a row of buttons.
constexpr float kMinimumWidth = 310;
constexpr float kHeight = 75;
constexpr float kMargin = 10;

// Where an alert of that width opens: centred across the screen, a third of the way down.
BRect AlertFrame(float width) {
    const BRect screen = BDesktop::Default().Frame();
    const float left = screen.left + (screen.Width() - width) / 2;
    const float top = screen.top + (screen.Height() - kHeight) / 3;
    return BRect(left, top, left + width, top + kHeight);
}

}  // namespace

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
    const char* button2, button_width width, alert_type type)
    : BWindow(AlertFrame(kMinimumWidth), title, B_MODAL_WINDOW,
          B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
      fText(text != nullptr ? text : ""), fType(type), fButtonWidth(width) {
    for (const char* label : {button0, button1, button2}) {
        if (label == nullptr)
            break;
        char name[8];
        snprintf(name, sizeof(name), "_b%zu_", fButtons.size());
        BMessage* chosen = new BMessage(kChosen);
        chosen->AddInt32("which", static_cast<int32>(fButtons.size()));
        fButtons.push_back(
            new BButton(BRect(0, 0, 0, 0), name, label, chosen, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM));
    }
    // Buttons keep their preferred width, or all take the widest one's; the last sits rightmost.
    float widest = 0;
    for (BButton* button : fButtons) {
        button->ResizeToPreferred();
        widest = std::max(widest, button->Frame().Width());
    }
    float total = kMargin;
    for (BButton* button : fButtons) {
        if (width == B_WIDTH_FROM_WIDEST)
            button->ResizeTo(widest, button->Frame().Height());
        total += button->Frame().Width() + kMargin;
    }
    if (total > kMinimumWidth) {
        MoveTo(AlertFrame(total).LeftTop());
        ResizeTo(total, kHeight);
    }
    float right = Bounds().right - kMargin;
    for (auto button = fButtons.rbegin(); button != fButtons.rend(); ++button) {
        const BRect frame = (*button)->Frame();
        (*button)->MoveTo(right - frame.Width(), Bounds().bottom - kMargin - frame.Height());
        right -= frame.Width() + kMargin;
    }
    // The text above the buttons, across the alert.
    auto* message = new BStringView(BRect(kMargin, kMargin, Bounds().right - kMargin, kMargin + 20),
        "_text_", fText.c_str(), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    AddChild(message);
    for (BButton* button : fButtons)
        AddChild(button);
}

BAlert::~BAlert() = default;

int32 BAlert::Go() {
    Show();
    const int32 choice = BDesktop::Default().AnswerAlert(this);
    // Quit from this thread with the lock held: the alert's own thread deletes it, and this
    // thread waits until it has.
    Lock();
    Quit();
    return choice;
}

void BAlert::MessageReceived(BMessage* message) {
    int32 which = 0;
    if (message->what != kChosen || message->FindInt32("which", &which) != B_OK) {
        BWindow::MessageReceived(message);
        return;
    }
    if (fAnswered)
        return;
    fAnswered = true;
    fClicked.set_value(which);
}

int32 BAlert::WaitForClick() {
    return fClicked.get_future().get();
}

const char* BAlert::Text() const {
    return fText.c_str();
}

BButton* BAlert::ButtonAt(int32 index) const {
    if (index < 0 || index >= CountButtons())
        return nullptr;
    return fButtons[index];
}

int32 BAlert::CountButtons() const {
    return static_cast<int32>(fButtons.size());
}

alert_type BAlert::Type() const {
    return fType;
}

button_width BAlert::ButtonWidth() const {
    return fButtonWidth;
}
