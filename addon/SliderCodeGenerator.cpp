/*
 * Turns a slider's current properties into text inserted into a container's header and source.
 * GenerateAll runs the construction step and then the target step; message handling is a separate
 * call that it does not make. Each step builds its text from the component's name or properties,
 * then passes it to AddInFunctionPlus with the marker lines that locate the spot. Properties are
 * read again on each call, so an edit to the component shows in the next generation.
 */
#include "SliderCodeGenerator.h"

#include "SliderComponent.h"
#include "SliderProperties.h"

#include <CodeText.h>
#include <ControlCodeGenerator.h>
#include <PropertyList.h>

#include <cstdio>

TSliderCodeGenerator::TSliderCodeGenerator(TSliderComponent* component, bool generateFiles)
    : TCodeGenerator(generateFiles), fComponent(component) {}

TSliderCodeGenerator::~TSliderCodeGenerator() = default;

void TSliderCodeGenerator::GenerateAll(
    char* /*text*/, char* name, TFileRW* header, TFileRW* source) {
    printf("TSliderCodeGenerator::GenerateAll ClassName : %s \n", name);
    // The result is not used, so the target line is tried even when the construction code could
    // not be placed.
    InsertionContructor(header, source);
    InsertionAttachedToWindow(header, source);
    printf("TSliderCodeGenerator::GenerateAll After InsertionAttachedToWindow \n");
}

bool TSliderCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionContructor \n");
    if (header == nullptr || source == nullptr)
        return false;
    // The three insertions run in order and the first failure ends the method, so the creation
    // code is tried only once the include and the member are in.
    const std::string include = TControlCodeGenerator::IncludeLine("Slider.h");
    if (!AddInFunctionPlus(header, kGuardLine, kGuardDefine, nullptr, include.c_str()))
        return false;
    const std::string member = TControlCodeGenerator::MemberLine("BSlider", ComponentName());
    if (!AddInFunctionPlus(header, kClassLine, kPublicLine, nullptr, member.c_str()))
        return false;
    return AddInFunctionPlus(source, kBrace, kBrace, nullptr, ConstructionCode().c_str());
}

bool TSliderCodeGenerator::InsertionMessageReceived(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionMessageReceived \n");
    if (header == nullptr || source == nullptr)
        return false;
    // The message is tested before anything is written, because its text becomes the case label
    // and an empty one would leave a case without a value.
    const std::string message = Property("Message");
    if (message.empty())
        return false;
    const std::string constant = TControlCodeGenerator::ConstantLine(message);
    // A header without a guard loses only the constant; the case still goes in.
    AddInFunctionPlus(header, kGuardLine, kGuardDefine, nullptr, constant.c_str());
    printf("TSliderCodeGenerator::InsertionMessageReceived Message Existe!\n");
    // The property's text is used as it stands: a Message of MSG_LEVEL gives "case MSG_LEVEL :", a
    // placeholder comment and a break. It must therefore be text that is valid as a case label.
    const std::string handlerCase = "\t case " + message + " :\n" +
                                    "//Insert the Handler for the button here! \n" + "\t\tbreak;\n";
    return AddInFunctionPlus(
        source, kMessageFunction, kSwitchLine, kLastCaseLine, handlerCase.c_str());
}

bool TSliderCodeGenerator::InsertionAttachedToWindow(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionAttachedToWindow \n");
    if (header == nullptr || source == nullptr)
        return false;
    if (Property("Message").empty())
        return false;
    const std::string target = TControlCodeGenerator::TargetLine(ComponentName());
    return AddInFunctionPlus(source, kAttachedFunction, kBrace, kBaseCallLine, target.c_str());
}

// The identifier of the slider in the generated code.
const std::string& TSliderCodeGenerator::ComponentName() const {
    return fComponent->fName;
}

std::string TSliderCodeGenerator::Property(const char* name) const {
    return fComponent->fPropertyList->GetPropertyValue(name);
}

// Three lines: the frame rectangle, the creation call and the AddChild, into the component
// holding the slider when one does: its frame is in that view's coordinates.
std::string TSliderCodeGenerator::ConstructionCode() const {
    const TComponent* parent = fComponent->fParent;
    // The names in braces follow the argument order of BSlider's constructor after the frame, from
    // name and label to resizing mode and flags. Moving one would put its value in another
    // argument's place. A slider without a parent component passes an empty holder name.
    return TControlCodeGenerator::ConstructionCode(ComponentName(), "BSlider",
        {"Name", "Label", "Message", "Minimum", "Maximum", "ThumbType", "ResizingMode", "Flags"},
        &TSliderProperties::Table(), *fComponent->fPropertyList, {}, {},
        parent != nullptr ? parent->fName : std::string());
}
