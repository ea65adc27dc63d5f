/*
 * Turns a component's properties into C++ text and inserts it in the container class's header and
 * source through AddInFunctionPlus. GenerateAll runs the construction step, then the target step;
 * the message cases are a step of their own that it does not call. The static functions only build
 * strings, while SetupCode, TargetCode and AddedView let a derived generator change parts of the
 * text. Name, parent and properties are read from the component at each call, so later edits show
 * in the next generation.
 */
#include <ControlCodeGenerator.h>

#include <CodeText.h>
#include <Component.h>
#include <PropertyList.h>
#include <PropertyTable.h>

// The class and header names are copied, but a setter's fSkippedAt stays a bare pointer: its text
// must outlive the generator, as a string literal does.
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

// The steps run in the order include, member, construction. The first failure ends them, and what
// was already inserted stays in the files.
bool TControlCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr)
        return false;
    if (!InsertInclude(header, fViewHeader.c_str()))
        return false;
    const std::string& name = fComponent->fName;
    if (!AddInFunctionPlus(header, kClassLine, kPublicLine, nullptr,
            MemberLine(fViewClass.c_str(), name).c_str()))
        return false;
    const std::string code = ConstructionCode(name, fViewClass.c_str(), fArguments,
        fComponent->PropertyTable(), *fComponent->fPropertyList, fSetters, SetupCode(),
        fComponent->fParent != nullptr ? fComponent->fParent->fName : std::string(),
        AddedView());
    return AddInFunctionPlus(source, kBrace, kBrace, nullptr, code.c_str());
}

bool TControlCodeGenerator::InsertionMessageReceived(TFileRW* header, TFileRW* source) {
    const std::vector<std::string> messages = Messages();
    if (header == nullptr || source == nullptr || messages.empty())
        return false;
    // Each message needs both its constant and its case; the first insertion that fails ends the
    // loop and leaves the earlier ones in place.
    for (const std::string& message : messages) {
        const std::string handlerCase = "\tcase " + message + ":\n\t\t// What " +
                                        fComponent->fName + " does goes here.\n\t\tbreak;\n";
        if (!AddInFunctionPlus(
                header, kGuardLine, kGuardDefine, nullptr, ConstantLine(message).c_str()) ||
            !AddInFunctionPlus(
                source, kMessageFunction, kSwitchLine, kLastCaseLine, handlerCase.c_str()))
            return false;
    }
    return true;
}

bool TControlCodeGenerator::InsertionAttachedToWindow(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr || Messages().empty())
        return false;
    return AddInFunctionPlus(source, kAttachedFunction, kBrace, kBaseCallLine, TargetCode().c_str());
}

std::string TControlCodeGenerator::IncludeLine(const char* viewHeader) {
    return std::string("#include <") + viewHeader + ">\n";
}

std::string TControlCodeGenerator::MemberLine(const char* viewClass, const std::string& name) {
    return std::string("\t\t") + viewClass + " *" + name + ";\n";
}

// For a BCheckBox named Box with Left 10, Top 20, Right 110, Bottom 40 and no parent, the text
// starts with "BRect ARectBox(10,20,110,40);" and "Box = new BCheckBox(ARectBox", and ends with
// "AddChild(Box);". The edges go in as stored, without the table, in the order BRect takes them.
std::string TControlCodeGenerator::ConstructionCode(const std::string& name,
    const char* viewClass, const std::vector<std::string>& arguments, const TPropertyTable* table,
    TPropertyList& properties, const std::vector<TSetter>& setters, const std::string& setup,
    const std::string& parent, const std::string& added) {
    // Three cases: without a table the stored value, with an entry that entry's code for the
    // value, and without an entry the given text itself, which is how literal code passes through
    // the arguments.
    auto code = [&](const std::string& property) {
        if (table == nullptr)
            return properties.GetPropertyValue(property);
        const TPropertyEntry* entry = table->Find(property);
        return entry != nullptr ? entry->Code(properties.GetPropertyValue(property)) : property;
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
    for (const TSetter& setter : setters) {
        // The stored value is compared, before the table turns it into code, so fSkippedAt must be
        // spelled as the property list holds it.
        if (setter.fSkippedAt == nullptr ||
            properties.GetPropertyValue(setter.fProperty) != setter.fSkippedAt)
            calls += "\t" + name + "->" + setter.fFunction + "(" + code(setter.fProperty) + ");\n";
    }
    // A parent named Group gives "Group->AddChild(...)"; without one the call is the container's
    // own AddChild.
    const std::string adder = parent.empty() ? "\t" : "\t" + parent + "->";
    return rectangle + creation + ");\n" + calls + setup + adder + "AddChild(" +
           (added.empty() ? name : added) + ");\n";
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

std::string TControlCodeGenerator::TargetCode() const {
    return TargetLine(fComponent->fName);
}

std::vector<std::string> TControlCodeGenerator::Messages() const {
    const TPropertyTable* table = fComponent->PropertyTable();
    if (table == nullptr)
        return TPropertyEntry::Message("Message").Messages(Property("Message"));
    std::vector<std::string> messages;
    for (const TPropertyEntry& entry : table->Entries()) {
        for (std::string& message : entry.Messages(Property(entry.fName.c_str())))
            messages.push_back(std::move(message));
    }
    return messages;
}

std::string TControlCodeGenerator::AddedView() const {
    return fComponent->fName;
}

bool TControlCodeGenerator::InsertInclude(TFileRW* header, const char* viewHeader) {
    // The search comes first, so a second control with the same view header finds the include and
    // adds nothing, which counts as success.
    const std::string include = IncludeLine(viewHeader);
    // Searched without its line end, which the header's last line may lack.
    return header != nullptr && (HoldsLine(header, include.substr(0, include.size() - 1).c_str()) ||
           AddInFunctionPlus(header, kGuardLine, kGuardDefine, nullptr, include.c_str()));
}

// A reference into the component: it follows a rename and is valid only while the component lives.
const std::string& TControlCodeGenerator::ComponentName() const {
    return fComponent->fName;
}

std::string TControlCodeGenerator::Property(const char* name) const {
    return fComponent->fPropertyList->GetPropertyValue(name);
}
