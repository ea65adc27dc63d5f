#ifndef KORVALINT_CONTROL_CODE_GENERATOR_H
#define KORVALINT_CONTROL_CODE_GENERATOR_H

// Writes one control into its container class from its view class, the header declaring it and
// its constructor's arguments: the include (once per header), the member, the frame rectangle,
// the construction, the AddChild, the target, and the message constant with its case. The
// lines come from the component's properties as its table writes them.
#include <CodeGenerator.h>

#include <string>
#include <vector>

class TComponent;
class TPropertyList;
class TPropertyTable;

class TControlCodeGenerator : public TCodeGenerator {
public:
    // `viewClass` ("BCheckBox") is declared by `viewHeader` ("CheckBox.h"); `arguments` names
    // the properties its constructor takes after the frame, in order. The component owns this
    // generator; the generator only reads the component.
    TControlCodeGenerator(TComponent* component, const char* viewClass, const char* viewHeader,
        std::vector<std::string> arguments);

    // The construction, then the target line, into the given open files, which stay the
    // caller's; the text is not used.
    void GenerateAll(char* text, char* name, TFileRW* header, TFileRW* source) override;
    // The include after the header's guard unless the header holds it already, the member first
    // in the class's public part, the construction first in the constructor's body; true when
    // all three were placed.
    bool InsertionContructor(TFileRW* header, TFileRW* source) override;
    // The message constant under the include guard and a case before the handler's "defaut"
    // line; true when both were placed. Writes nothing without a message.
    bool InsertionMessageReceived(TFileRW* header, TFileRW* source) override;
    // Makes the container the control's target in AttachedToWindow; true when placed. Writes
    // nothing without a message.
    bool InsertionAttachedToWindow(TFileRW* header, TFileRW* source) override;

    // The lines of each step, for generators that keep steps of their own.
    static std::string IncludeLine(const char* viewHeader);
    static std::string MemberLine(const char* viewClass, const std::string& name);
    // The frame rectangle named "ARect" and the name, the creation from it and `arguments`
    // (each property's value as `table` writes it, as stored when the table lacks it), and the
    // AddChild into the container.
    static std::string ConstructionCode(const std::string& name, const char* viewClass,
        const std::vector<std::string>& arguments, const TPropertyTable* table,
        TPropertyList& properties);
    static std::string TargetLine(const std::string& name);
    static std::string ConstantLine(const std::string& message);

private:
    std::string Property(const char* name) const;

    TComponent* fComponent;  // not owned: the component owns this generator
    std::string fViewClass;
    std::string fViewHeader;
    std::vector<std::string> fArguments;
};

#endif
