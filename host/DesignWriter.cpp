/*
 * Turns a Design into indented JSON text, with a fixed order of fields. text() writes the
 * container, the program, the components and the selection, and calls componentText() for each
 * component. The braces, commas and indentation are put together by hand; only strings pass
 * through the JSON library, for their escapes.
 */
#include "DesignWriter.h"

#include "HostText.h"

#include <nlohmann/json.hpp>

namespace {

// dump() adds the surrounding quotes and escapes what JSON requires, so a"b becomes "a\"b". It
// throws on text that is not valid UTF-8.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// The four numbers are edges, not a position and a size.
std::string frameText(BRect frame) {
    return "[" +
           joined({numberText(frame.left), numberText(frame.top), numberText(frame.right),
               numberText(frame.bottom)}) +
           "]";
}

}  // namespace

std::string DesignWriter::text(const Design& design) {
    std::string text = "{\n  \"container\": { \"class\": " + quoted(design.containerClass) +
                       ", \"frame\": " + frameText(design.containerFrame) + " },\n";
    text += "  \"program\": " + quoted(design.program) + ",\n";
    if (design.components.empty()) {
        text += "  \"components\": []";
    } else {
        text += "  \"components\": [\n";
        // JSON allows no trailing comma, so the last component gets only a line break: of three,
        // those at 0 and 1 get the comma.
        for (std::size_t i = 0; i < design.components.size(); i++)
            text += componentText(design.components[i]) +
                    (i + 1 < design.components.size() ? ",\n" : "\n");
        text += "  ]";
    }
    // The text so far ends without a comma, so this optional field brings its own.
    if (!design.selected.empty())
        text += ",\n  \"selected\": " + quoted(design.selected);
    return text + "\n}\n";
}

std::string DesignWriter::componentText(const ComponentDesign& component) {
    std::vector<std::string> fields = {
        "\"kind\": " + quoted(component.kind), "\"name\": " + quoted(component.name)};
    // A class name equal to that of a default-constructed ComponentDesign is left out.
    if (component.className != ComponentDesign().className)
        fields.push_back("\"className\": " + quoted(component.className));
    fields.push_back("\"frame\": " + frameText(component.frame));
    if (!component.properties.empty()) {
        std::vector<std::string> properties;
        for (const auto& [name, value] : component.properties)
            properties.push_back(quoted(name) + ": " + quoted(value));
        fields.push_back("\"properties\": { " + joined(properties) + " }");
    }
    if (component.dropPoint)
        fields.push_back("\"drop\": [" + numberText(component.dropPoint->x) + ", " +
                         numberText(component.dropPoint->y) + "]");
    std::string text = "    {\n";
    for (std::size_t i = 0; i < fields.size(); i++)
        text += "      " + fields[i] + (i + 1 < fields.size() ? ",\n" : "\n");
    return text + "    }";
}
