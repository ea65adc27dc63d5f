/*
 * Turns a button's current properties into lines of C++ and inserts them beside marker lines that
 * the container's header and source must already hold. GenerateAll writes the construction and
 * then the target line; the message constant and its case need a separate call. An insertion that
 * finds no place stops with false, and text it placed earlier stays in the file.
 */
#include "ButtonCodeGenerator.h"

#include "ButtonComponent.h"

#include <CodeText.h>
#include <PropertyList.h>

TButtonCodeGenerator::TButtonCodeGenerator(TButtonComponent* component, bool generateFiles)
    : TCodeGenerator(generateFiles), fComponent(component) {}

void TButtonCodeGenerator::GenerateAll(char*, char*, TFileRW* header, TFileRW* source) {
    InsertionContructor(header, source);
    InsertionAttachedToWindow(header, source);
}

// Each marker is a line the host's skeletons hold: the guard's "#define", the class's
// "public:", the constructor's "{".
bool TButtonCodeGenerator::InsertionContructor(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr)
        return false;
    if (!AddInFunctionPlus(header, "#ifndef", "#define", nullptr, "#include <Button.h>\n"))
        return false;
    const std::string member = "\t\tBButton *" + fComponent->fName + ";\n";
    if (!AddInFunctionPlus(header, "class", "public:", nullptr, member.c_str()))
        return false;
    // The search for the second marker starts on the line that met the first, so a single line
    // holding "{" satisfies both and the code goes right below it.
    return AddInFunctionPlus(source, "{", "{", nullptr, ConstructionCode().c_str());
}

bool TButtonCodeGenerator::InsertionMessageReceived(TFileRW* header, TFileRW* source) {
    const std::string message = Property("Message");
    if (header == nullptr || source == nullptr || message.empty())
        return false;
    // A message MSG_SAVE gives #define MSG_SAVE 'SAVE'.
    const std::string constant = "#define " + message + " '" + MessageCode(message) + "'\n";
    if (!AddInFunctionPlus(header, "#ifndef", "#define", nullptr, constant.c_str()))
        return false;
    const std::string handlerCase = "\tcase " + message + ":\n" + "\t\t// What " +
                                    fComponent->fName + " does goes here.\n" + "\t\tbreak;\n";
    // The case goes above the first "defaut" line, so it follows the cases added before it. The
    // spelling matters: a line holding only "default" does not match.
    return AddInFunctionPlus(source, "::MessageReceived", "switch", "defaut", handlerCase.c_str());
}

bool TButtonCodeGenerator::InsertionAttachedToWindow(TFileRW* header, TFileRW* source) {
    if (header == nullptr || source == nullptr || Property("Message").empty())
        return false;
    const std::string target = "\t" + fComponent->fName + "->SetTarget(this);\n";
    return AddInFunctionPlus(source, "::AttachedToWindow", "{", "BView", target.c_str());
}

std::string TButtonCodeGenerator::Property(const char* name) const {
    return fComponent->fPropertyList->GetPropertyValue(name);
}

// The frame rectangle, the creation call and the AddChild.
std::string TButtonCodeGenerator::ConstructionCode() const {
    const std::string& name = fComponent->fName;
    const std::string message = Property("Message");
    // BRect takes left, top, right, bottom in that order. Name and label are escaped as string
    // literals, while message, resizing mode and flags go in unquoted, as C++ expressions.
    return "\tBRect ARect" + name + "(" + Property("Left") + "," + Property("Top") + "," +
           Property("Right") + "," + Property("Bottom") + ");\n" + "\t" + name +
           " = new BButton(ARect" + name + ",\"" + EscapedLiteral(Property("Name")) + "\",\"" +
           EscapedLiteral(Property("Label")) + "\"," +
           (message.empty() ? "nullptr," : "new BMessage(" + message + "),") +
           Property("ResizingMode") + "," + Property("Flags") + ");\n" + "\tAddChild(" + name +
           ");\n";
}
