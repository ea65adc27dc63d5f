#ifndef KORVALINT_SLIDER_CODE_GENERATOR_H
#define KORVALINT_SLIDER_CODE_GENERATOR_H

// Writes one slider into its container class: include, member, construction, target and
// message handling.
#include <CodeGenerator.h>

#include <string>

class TSliderComponent;

class TSliderCodeGenerator : public TCodeGenerator {
public:
    // The component owns this generator; the generator only reads the component.
    TSliderCodeGenerator(TSliderComponent* component, bool generateFiles);
    ~TSliderCodeGenerator() override;

    // Writes the construction code, then the target line, into the given open files; the text
    // is not used and the files stay the caller's.
    void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source) override;
    // The slider's include and member into the header, its creation under the source's first
    // "{"; true when all three were placed.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;
    // The message constant under the include guard and a case before the handler's "defaut"
    // line; true when the case was placed. Writes nothing without a message.
    bool InsertionMessageReceived(TFileRW* header, TFileRW* source) override;
    // Makes the container the slider's target in AttachedToWindow; true when placed. Writes
    // nothing without a message.
    bool InsertionAttachedToWindow(TFileRW* header, TFileRW* source) override;

private:
    const std::string& ComponentName() const;
    std::string Property(const char* name) const;
    std::string ConstructionCode() const;

    TSliderComponent* fComponent;  // not owned: the component owns this generator
};

#endif
