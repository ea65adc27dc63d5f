#include "AddOn.h"

#include "SliderComponent.h"

#include <Credits.h>

#include <cstdlib>
#include <cstring>

namespace {

// A copy the receiver owns and releases with free; NULL when memory is short.
char* NewText(const char* text) {
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (copy != nullptr)
        memcpy(copy, text, size);
    return copy;
}

}  // namespace

TComponent* Instance(const char* name, const char* className, BRect frame, TComponent* parent) {
    return new TSliderComponent(name, className, frame, parent);
}

void Properties(char** menuName, char** description, char** version, char** kind, char** className,
    char** instanceName, char** notice, char** credit) {
    *menuName = NewText("New Slider");
    *description = NewText("New Slider");
    *version = NewText("1.0.0.0");
    *kind = NewText("VIEW");
    *className = NewText("TSliderComponent");
    *instanceName = NewText("ASliderComponent");
    *notice = NewText(kNoticeText);
    *credit = NewText(kCreditText);
}
