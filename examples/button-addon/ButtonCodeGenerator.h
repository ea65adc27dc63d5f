#ifndef KORVALINT_BUTTON_CODE_GENERATOR_H
#define KORVALINT_BUTTON_CODE_GENERATOR_H

// Writes one button into its container class: include, member, construction, target and the
// case that handles its message.
#include <CodeGenerator.h>

#include <string>

class TButtonComponent;

class TButtonCodeGenerator : public TCodeGenerator {
public:
    // The component owns this generator; the generator only reads the component.
    TButtonCodeGenerator(TButtonComponent* component, bool generateFiles);

    // The construction code, then the target line; the files stay the caller's.
    void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source) override;
    // The include and member into the header, the creation under the source's first "{".
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;
    // The message constant under the include guard and a case before the "defaut" line.
    bool InsertionMessageReceived(TFileRW* header, TFileRW* source) override;
    // Makes the container the button's target in AttachedToWindow.
    bool InsertionAttachedToWindow(TFileRW* header, TFileRW* source) override;

private:
    std::string Property(const char* name) const;
    std::string ConstructionCode() const;

    TButtonComponent* fComponent;  // not owned: the component owns this generator
};

#endif
