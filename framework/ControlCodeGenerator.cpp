#include <ControlCodeGenerator.h>

#include <CodeText.h>
#include <Component.h>
#include <PropertyList.h>
#include <PropertyTable.h>

TControlCodeGenerator::TControlCodeGenerator(TComponent* component, const char* viewClass,
    const char* viewHeader, std::vector<std::string> arguments, std::vector<TSetter> setters)
    : TCodeGenerator(true),
      fComponent(component),
      fViewClass(viewClass),
      fViewHeader(viewHeader),
      fArguments(std::move(arguments)),
      fSetters(std::move(setters)) {}

void TControlCodeGenerator::GenerateAll(char*, char*, TFileRW* header, TFileRW* source) {
    InsertionContructor(header, source);
    InsertionAttachedToWindow(header, source);
}

bool TControlCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr)
        return false;
    const std::string include = IncludeLine(fViewHeader.c_str());
    // Searched without its line end, which the header's last line may lack.
    if (!HoldsLine(header, include.substr(0, include.size() - 1).c_str()) &&
        !AddInFunctionPlus(header, kGuardLine, kGuardDefine, nullptr, include.c_str()))
        return false;
    const std::string& name = fComponent->fName;
    if (!AddInFunctionPlus(header, kClassLine, kPublicLine, nullptr,
            MemberLine(fViewClass.c_str(), name).c_str()))
        return false;
    const std::string code = ConstructionCode(name, fViewClass.c_str(), fArguments,
        fComponent->PropertyTable(), *fComponent->fPropertyList, fSetters, SetupCode(),
        fComponent->fParent != nullptr ? fComponent->fParent->fName : std::string());
    return AddInFunctionPlus(source, kBrace, kBrace, nullptr, code.c_str());
}

bool TControlCodeGenerator::InsertionMessageReceived(TFileRW* header, TFileRW* source) {
    const std::string message = Property("Message");
    if (header == nullptr || source == nullptr || message.empty())
        return false;
    if (!AddInFunctionPlus(header, kGuardLine, kGuardDefine, nullptr, ConstantLine(message).c_str()))
        return false;
    const std::string handlerCase = "\tcase " + message + ":\n\t\t// What " + fComponent->fName +
                                    " does goes here.\n\t\tbreak;\n";
    return AddInFunctionPlus(
        source, kMessageFunction, kSwitchLine, kLastCaseLine, handlerCase.c_str());
}

bool TControlCodeGenerator::InsertionAttachedToWindow(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr || Property("Message").empty())
        return false;
    return AddInFunctionPlus(source, kAttachedFunction, kBrace, kBaseCallLine,
        TargetLine(fComponent->fName).c_str());
}

std::string TControlCodeGenerator::IncludeLine(const char* viewHeader) {
    return std::string("#include <") + viewHeader + ">\n";
}

std::string TControlCodeGenerator::MemberLine(const char* viewClass, const std::string& name) {
    return std::string("\t\t") + viewClass + " *" + name + ";\n";
}

std::string TControlCodeGenerator::ConstructionCode(const std::string& name,
    const char* viewClass, const std::vector<std::string>& arguments, const TPropertyTable* table,
    TPropertyList& properties, const std::vector<TSetter>& setters, const std::string& setup,
    const std::string& parent) {
    auto code = [&](const std::string& property) {
        const std::string value = properties.GetPropertyValue(property);
        const TPropertyEntry* entry = table != nullptr ? table->Find(property) : nullptr;
        return entry != nullptr ? entry->Code(value) : value;
    };
    const std::string rectangle = "\tBRect ARect" + name + "(" +
                                  properties.GetPropertyValue("Left") + "," +
                                  properties.GetPropertyValue("Top") + "," +
                                  properties.GetPropertyValue("Right") + "," +
                                  properties.GetPropertyValue("Bottom") + ");\n";
    std::string creation = "\t" + name + " = new " + viewClass + "(ARect" + name;
    for (const std::string& argument : arguments)
        creation += "," + code(argument);
    std::string calls;
    for (const TSetter& setter : setters)
        calls += "\t" + name + "->" + setter.fFunction + "(" + code(setter.fProperty) + ");\n";
    const std::string adder = parent.empty() ? "\t" : "\t" + parent + "->";
    return rectangle + creation + ");\n" + calls + setup + adder + "AddChild(" + name + ");\n";
}

std::string TControlCodeGenerator::TargetLine(const std::string& name) {
    return "\t" + name + "->SetTarget(this);\n";
}

std::string TControlCodeGenerator::ConstantLine(const std::string& message) {
    return "#define " + message + " '" + MessageCode(message) + "'\n";
}

std::string TControlCodeGenerator::SetupCode() const {
    return std::string();
}

std::string TControlCodeGenerator::Property(const char* name) const {
    return fComponent->fPropertyList->GetPropertyValue(name);
}
