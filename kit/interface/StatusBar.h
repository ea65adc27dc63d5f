#ifndef KORVALINT_STATUS_BAR_H
#define KORVALINT_STATUS_BAR_H

// A progress bar with texts above it: the label and text on the left, the trailing text and
// trailing label on the right, and a bar filled in its colour up to the current value's share
// of the maximum.
#include <View.h>

#include <string>

// What a status bar does with these messages: "delta" (float), "text" and "trailing_text".
enum : uint32 {
    B_UPDATE_STATUS_BAR = '_USB',
    B_RESET_STATUS_BAR = '_RSB',
};

class BStatusBar : public BView {
public:
    BStatusBar(BRect frame, const char* name, const char* label = nullptr,
        const char* trailingLabel = nullptr);
    ~BStatusBar() override;

    virtual void SetBarColor(rgb_color color);
    rgb_color BarColor() const;
    // 16 at first.
    virtual void SetBarHeight(float height);
    float BarHeight() const;
    virtual void SetText(const char* string);
    virtual void SetTrailingText(const char* string);
    // 100 at first.
    virtual void SetMaxValue(float max);
    // Adds `delta` to the value (kept within 0 and the maximum) and sets the texts given.
    virtual void Update(
        float delta, const char* text = nullptr, const char* trailingText = nullptr);
    // Back to 0 with no texts, and the labels given.
    virtual void Reset(const char* label = nullptr, const char* trailingLabel = nullptr);
    virtual void SetTo(float value, const char* text = nullptr, const char* trailingText = nullptr);

    float CurrentValue() const;
    float MaxValue() const;
    const char* Label() const;
    const char* TrailingLabel() const;
    const char* Text() const;
    const char* TrailingText() const;

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    // As wide as it is; as high as the text row and the bar.
    void GetPreferredSize(float* width, float* height) override;
    // B_UPDATE_STATUS_BAR and B_RESET_STATUS_BAR, as Update and Reset.
    void MessageReceived(BMessage* message) override;

    // Where the bar stands in the view.
    BRect BarFrame() const;

private:
    float TextRow() const;

    std::string fLabel;
    std::string fTrailingLabel;
    std::string fText;
    std::string fTrailingText;
    rgb_color fBarColor = {50, 150, 255, 255};
    float fBarHeight = 16;
    float fValue = 0;
    float fMax = 100;
};

#endif
