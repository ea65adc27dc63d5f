// An add-on whose Instance makes nothing: the host must fail the generation and write nothing.
// Built a second time without Instance, as a shared object that is no add-on.
#include <Rect.h>

#include <cstdlib>
#include <cstring>

class TComponent;

namespace {

char* copy(const char* text) {
    char* copied = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    std::strcpy(copied, text);
    return copied;
}

}  // namespace

#ifndef WITHOUT_INSTANCE
extern "C" __attribute__((visibility("default"))) TComponent* Instance(
    const char*, const char*, BRect, TComponent*) {
    return nullptr;
}
#endif

extern "C" __attribute__((visibility("default"))) void Properties(char** name, char** label,
    char** version, char** category, char** kind, char** defaultName, char** notice,
    char** credit) {
    *name = copy("Nothing");
    *label = copy("Nothing");
    *version = copy("0.0.0.1");
    *category = copy("VIEW");
    *kind = copy("TNullComponent");
    *defaultName = copy("ANullComponent");
    *notice = copy("test");
    *credit = copy("test");
}
