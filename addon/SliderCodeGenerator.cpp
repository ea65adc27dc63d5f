#include "SliderCodeGenerator.h"

#include "SliderComponent.h"

#include <PropertyList.h>

#include <cstdio>
#include <vector>

namespace {

// The lines the insertions look for. No generated text may hold one, or a later insertion
// would take the generated line for the skeleton's.
const char* const kGuardLine = "#ifndef";
const char* const kGuardDefine = "#define";
const char* const kClassLine = "class";
const char* const kPublicLine = "public:";
const char* const kBrace = "{";
const char* const kMessageFunction = "::MessageReceived";
const char* const kSwitchLine = "switch";
const char* const kLastCaseLine = "defaut";
const char* const kAttachedFunction = "::AttachedToWindow";
const char* const kBaseCallLine = "BView";
const char* const kMarkers[] = {kGuardLine, kGuardDefine, kClassLine, kPublicLine, kBrace,
    kMessageFunction, kSwitchLine, kLastCaseLine, kAttachedFunction, kBaseCallLine};

// Three octal digits always, so that a following digit is not taken in.
std::string OctalEscape(unsigned char c) {
    char octal[5];
    snprintf(octal, sizeof(octal), "\\%03o", c);
    return octal;
}

// The positions of `value` where a marker starts.
std::vector<bool> MarkerStarts(const std::string& value) {
    std::vector<bool> starts(value.size(), false);
    for (const char* marker : kMarkers) {
        for (size_t at = value.find(marker); at != std::string::npos;
             at = value.find(marker, at + 1))
            starts[at] = true;
    }
    return starts;
}

// A property value as the body of a C string literal, so that a quote, a backslash or a line
// end in a name or label can neither break the generated source nor add lines to it. The first
// character of every marker word is written as an octal escape: the text stays the same for the
// compiler, but no marker appears in the generated line.
std::string EscapedLiteral(const std::string& value) {
    const std::vector<bool> markerStarts = MarkerStarts(value);
    std::string escaped;
    for (size_t i = 0; i < value.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (markerStarts[i]) {
            escaped += OctalEscape(c);
            continue;
        }
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '"':
                escaped += "\\\"";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    escaped += OctalEscape(c);
                else
                    escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

// The four-character code of a message constant: its last four characters, or nothing when
// it is shorter.
std::string MessageCode(const std::string& message) {
    return message.size() < 4 ? std::string() : message.substr(message.size() - 4);
}

}  // namespace

TSliderCodeGenerator::TSliderCodeGenerator(TSliderComponent* component, bool generateFiles)
    : TCodeGenerator(generateFiles), fComponent(component) {}

TSliderCodeGenerator::~TSliderCodeGenerator() = default;

void TSliderCodeGenerator::GenerateAll(
    char* /*text*/, char* name, TFileRW* header, TFileRW* source) {
    printf("TSliderCodeGenerator::GenerateAll ClassName : %s \n", name);
    InsertionContructor(header, source);
    InsertionAttachedToWindow(header, source);
    printf("TSliderCodeGenerator::GenerateAll After InsertionAttachedToWindow \n");
}

bool TSliderCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionContructor \n");
    if (header == NULL || source == NULL)
        return false;
    if (!AddInFunctionPlus(header, kGuardLine, kGuardDefine, NULL, "#include <Slider.h>\n"))
        return false;
    const std::string member = "\t\tBSlider *" + ComponentName() + ";\n";
    if (!AddInFunctionPlus(header, kClassLine, kPublicLine, NULL, member.c_str()))
        return false;
    return AddInFunctionPlus(source, kBrace, kBrace, NULL, ConstructionCode().c_str());
}

bool TSliderCodeGenerator::InsertionMessageReceived(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionMessageReceived \n");
    if (header == NULL || source == NULL)
        return false;
    const std::string message = Property("Message");
    if (message.empty())
        return false;
    const std::string constant = "#define " + message + " '" + MessageCode(message) + "'\n";
    // A header without a guard loses only the constant; the case still goes in.
    AddInFunctionPlus(header, kGuardLine, kGuardDefine, NULL, constant.c_str());
    printf("TSliderCodeGenerator::InsertionMessageReceived Message Existe!\n");
    const std::string handlerCase = "\t case " + message + " :\n" +
                                    "//Insert the Handler for the button here! \n" + "\t\tbreak;\n";
    return AddInFunctionPlus(
        source, kMessageFunction, kSwitchLine, kLastCaseLine, handlerCase.c_str());
}

bool TSliderCodeGenerator::InsertionAttachedToWindow(TFileRW* header, TFileRW* source) {
    printf("Inside TSliderCodeGenerator::InsertionAttachedToWindow \n");
    if (header == NULL || source == NULL)
        return false;
    if (Property("Message").empty())
        return false;
    const std::string target = "\t" + ComponentName() + "->SetTarget(this);\n";
    return AddInFunctionPlus(source, kAttachedFunction, kBrace, kBaseCallLine, target.c_str());
}

// The identifier of the slider in the generated code.
const std::string& TSliderCodeGenerator::ComponentName() const {
    return fComponent->TComponent::fName;
}

std::string TSliderCodeGenerator::Property(const char* name) const {
    return fComponent->fPropertyList->GetPropertyValue(name);
}

// Three lines: the frame rectangle, the creation call and the AddChild.
std::string TSliderCodeGenerator::ConstructionCode() const {
    const std::string& name = ComponentName();
    const std::string message = Property("Message");
    const std::string rectangle = "\tBRect ARect" + name + "(" + Property("Left") + "," +
                                  Property("Top") + "," + Property("Right") + "," +
                                  Property("Bottom") + ");\n";
    const std::string creation =
        "\t" + name + " = new BSlider(ARect" + name + ",\"" + EscapedLiteral(Property("Name")) +
        "\",\"" + EscapedLiteral(Property("Label")) + "\"," +
        (message.empty() ? "NULL," : "new BMessage(" + message + "),") + Property("Minimum") + "," +
        Property("Maximum") + "," + Property("ThumbType") + "," + Property("ResizingMode") + "," +
        Property("Flags") + ");\n";
    return rectangle + creation + "\tAddChild(" + name + ");\n";
}
