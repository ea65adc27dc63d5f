/*
 * Builds the document as a string by hand and leaves only the quoting and escaping of texts to the
 * JSON library. The helpers in the unnamed namespace return one-line fragments, and the
 * DesignWriter methods set line breaks, indents and commas around them. componentsText and
 * componentText call each other to go down the tree of components, looking up in the holdings what
 * each one holds.
 */
#include "DesignWriter.h"

#include "HostText.h"

#include <nlohmann/json.hpp>

namespace {

// dump() adds the surrounding quotes and the escapes; by default it throws on text that is not
// valid UTF-8.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// "NAME: VALUE", built by appending: GCC 12 at -O3 warns falsely on a literal + a temporary.
std::string field(const char* name, const std::string& value) {
    // The name goes in unescaped and the value must already be JSON text, such as a quoted string
    // or a finished array.
    std::string text = "\"";
    text += name;
    text += "\": ";
    text += value;
    return text;
}

std::string frameText(BRect frame) {
    std::string text = "[";
    text += joined({numberText(frame.left), numberText(frame.top), numberText(frame.right),
        numberText(frame.bottom)});
    text += "]";
    return text;
}

// { "title": ..., "look": ..., "flags": [...] }, the title only when the design gives one.
std::string windowText(const WindowDesign& window) {
    std::vector<std::string> fields;
    if (window.title)
        fields.push_back(field("title", quoted(*window.title)));
    fields.push_back(field("look", quoted(window.look)));
    std::vector<std::string> flags;
    for (const std::string& flag : window.flags)
        flags.push_back(quoted(flag));
    std::string list = "[";
    list += joined(flags);
    list += "]";
    fields.push_back(field("flags", list));
    std::string text = "{ ";
    text += joined(fields);
    text += " }";
    return text;
}

}  // namespace

std::string DesignWriter::text(const Design& design) {
    std::string text = "{\n  \"container\": { ";
    text += field("class", quoted(design.containerClass));
    text += ", ";
    text += field("frame", frameText(design.containerFrame));
    text += " },\n  ";
    text += field("program", quoted(design.program));
    // Each optional part brings its own leading comma, so leaving it out leaves no stray one.
    if (design.window) {
        text += ",\n  ";
        text += field("window", windowText(*design.window));
    }
    text += ",\n  \"components\": [";
    const Holdings held = design.holdings();
    // The last entry of the holdings lists the components the walk starts from; held[i] lists
    // those that component i holds.
    text += componentsText(design, held, held.back(), "  ");
    if (!design.selected.empty()) {
        text += ",\n  ";
        text += field("selected", quoted(design.selected));
    }
    text += "\n}\n";
    return text;
}

// The caller has already written the opening bracket. With no indices only the closing one is
// added, so an empty list reads [] on one line.
std::string DesignWriter::componentsText(const Design& design, const Holdings& held,
    const std::vector<std::size_t>& indices, const std::string& indent) {
    std::string text;
    for (std::size_t i = 0; i < indices.size(); i++) {
        text += i == 0 ? "\n" : ",\n";
        text += componentText(design, held, indices[i], indent + "  ");
    }
    if (!indices.empty()) {
        text += "\n";
        text += indent;
    }
    text += "]";
    return text;
}

std::string DesignWriter::componentText(
    const Design& design, const Holdings& held, std::size_t index, const std::string& indent) {
    const ComponentDesign& component = design.components[index];
    // The fields are gathered first, since which of them appear varies; the last loop can then
    // leave the comma off the final one.
    std::vector<std::string> fields = {
        field("kind", quoted(component.kind)), field("name", quoted(component.name))};
    if (component.className)
        fields.push_back(field("className", quoted(*component.className)));
    fields.push_back(field("frame", frameText(component.frame)));
    if (!component.properties.empty()) {
        std::vector<std::string> properties;
        for (const auto& [name, value] : component.properties) {
            // field() would not escape the name, which here comes from the design, so it is quoted
            // like the value.
            std::string property = quoted(name);
            property += ": ";
            property += quoted(value);
            properties.push_back(std::move(property));
        }
        std::string object = "{ ";
        object += joined(properties);
        object += " }";
        fields.push_back(field("properties", object));
    }
    if (component.dropPoint) {
        std::string point = "[";
        point += numberText(component.dropPoint->x);
        point += ", ";
        point += numberText(component.dropPoint->y);
        point += "]";
        fields.push_back(field("drop", point));
    }
    const std::string fieldIndent = indent + "  ";
    if (!held[index].empty()) {
        std::string children = "[";
        // Each level goes four spaces deeper: when this component's brace is indented by 4, its
        // fields and the bracket closing the children are at 6, the held components' braces at 8.
        children += componentsText(design, held, held[index], fieldIndent);
        fields.push_back(field("children", children));
    }
    std::string text = indent + "{\n";
    for (std::size_t i = 0; i < fields.size(); i++) {
        text += fieldIndent;
        text += fields[i];
        text += i + 1 < fields.size() ? ",\n" : "\n";
    }
    text += indent + "}";
    return text;
}
