#ifndef KORVALINT_KIT_ADD_ON_H
#define KORVALINT_KIT_ADD_ON_H

// What every add-on of the kit's controls says of itself in Properties: the palette's texts, its
// kind and a placed component's name differ; the version, category and credits are shared.
#include <Credits.h>
#include <KorvalintAddOn.h>

#include <string>

inline void DescribeKitAddOn(char** menuName, char** label, char** version, char** category,
    char** kind, char** instanceName, char** notice, char** credit, const char* labelText,
    const char* kindText, const char* instanceNameText) {
    *menuName = NewAddOnText(("New " + std::string(labelText)).c_str());
    *label = NewAddOnText(labelText);
    *version = NewAddOnText("1.0.0.0");
    *category = NewAddOnText("VIEW");
    *kind = NewAddOnText(kindText);
    *instanceName = NewAddOnText(instanceNameText);
    *notice = NewAddOnText(kNoticeText);
    *credit = NewAddOnText("Kit control add-ons by the Korvalint Team");
}

// The entry points the host looks up by name, the same for every add-on of a kit control but
// for the component made, the class it stands for and the palette's texts.
#define KORVALINT_KIT_ADD_ON(Component, defaultClassName, labelText, instanceNameText)            \
    const int32 AddOnApiVersion = KORVALINT_ADDON_API_VERSION;                                    \
    const char AddOnDefaultClassName[] = defaultClassName;                                        \
    TComponent* Instance(const char* name, const char* className, BRect frame,                    \
        TComponent* parent) {                                                                     \
        return new Component(name, className, frame, parent);                                     \
    }                                                                                             \
    void Properties(char** menuName, char** label, char** version, char** category, char** kind, \
        char** instanceName, char** notice, char** credit) {                                      \
        DescribeKitAddOn(menuName, label, version, category, kind, instanceName, notice, credit,  \
            labelText, #Component, instanceNameText);                                             \
    }

#endif
