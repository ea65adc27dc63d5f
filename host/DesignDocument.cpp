/*
 * Turns the JSON text of a design into checked values in design_, or throws an InputError that
 * names the origin, line, column and field. fromFile hands the bytes to fromText, which stores
 * them and calls read. read must parse into root_ first, since the field helpers look their
 * pointers up there. The order after that matters too: drop points are checked against the
 * container's frame, and the selection against the component names. text_ is kept beside root_
 * because errors are located in the text.
 */
#include "DesignDocument.h"

#include "HostText.h"
#include "JsonLocator.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

using json = DesignDocument::Json;
using Pointer = DesignDocument::Pointer;

namespace {

// "/components/1/frame" reads as "components[1].frame".
std::string fieldName(const Pointer& at) {
    std::string name;
    for (const std::string& token : JsonLocator::tokensOf(at)) {
        if (JsonLocator::isIndex(token))
            name += "[" + token + "]";
        else
            name += (name.empty() ? "" : ".") + token;
    }
    // The root's pointer has no tokens, so an error about the whole text is reported on
    // "document".
    return name.empty() ? "document" : name;
}

std::string describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        // The library keeps signed, unsigned and floating numbers as separate types; all of them
        // end here.
        default:
            return "a number";
    }
}

// Accepts "_x1" and refuses "", "2nd" and "a-b". The casts are needed because the character tests
// are undefined for negative values, which a plain char may hold.
bool isIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

// TPanelView gives PanelView; a name without the builder's T prefix stays as it is.
std::string defaultProgram(const std::string& containerClass) {
    // The second letter must be upper case, so "Table" stays whole, and the length test keeps a
    // lone "T" from becoming empty.
    if (containerClass.size() > 1 && containerClass[0] == 'T' &&
        std::isupper(static_cast<unsigned char>(containerClass[1])))
        return containerClass.substr(1);
    return containerClass;
}

}  // namespace

DesignDocument DesignDocument::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path + ": cannot read: " + std::strerror(errno));
    std::stringstream content;
    content << in.rdbuf();
    // An empty file sets the failure flag of content, not of in, so it passes this test and is
    // refused by the parser as empty text.
    if (in.bad())
        throw InputError(path + ": cannot read: " + std::strerror(errno));
    return fromText(content.str(), path);
}

DesignDocument DesignDocument::fromText(const std::string& text, const std::string& origin) {
    DesignDocument document(text, origin);
    // The constructor only stores the text; since read throws on the first error, a caller gets a
    // fully read document or none.
    document.read();
    return document;
}

DesignDocument::DesignDocument(std::string text, std::string origin)
    : text_(std::move(text)), origin_(std::move(origin)) {}

void DesignDocument::read() {
    try {
        root_ = json::parse(text_);
    } catch (const json::parse_error& error) {
        // The library's text reads "[json.exception...] parse error at line L, column C: WHY".
        std::string why = error.what();
        std::size_t column = why.find("column ");
        std::size_t colon = why.find(": ", column == std::string::npos ? 0 : column);
        if (colon != std::string::npos)
            why = why.substr(colon + 2);
        // The library counts bytes from 1 and the locator from 0, so byte 5 becomes offset 4. Byte
        // 0 is kept as it is, because subtracting from it would wrap around.
        TextPosition at = JsonLocator(text_).positionOf(error.byte == 0 ? 0 : error.byte - 1);
        throw InputError(origin_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                         ": invalid JSON: " + why);
    }
    const Pointer top;
    // The type is checked before the field names, so that an array at the root is reported as the
    // wrong type and not as having an unknown field.
    field(top, &json::is_object, "an object");
    refuseUnknownFields(top, {"container", "program", "components", "selected"});
    const Pointer container = top / "container";
    field(container, &json::is_object, "an object");
    refuseUnknownFields(container, {"class", "frame"});
    // Read before the program, whose default is derived from it.
    design_.containerClass = identifierField(container / "class");
    design_.containerFrame = frameField(container / "frame");
    design_.program = root_.contains("program") ? identifierField(top / "program")
                                                : defaultProgram(design_.containerClass);
    // The application class and its source are named PROGRAM + "App".
    if (design_.program + "App" == design_.containerClass)
        throw errorAt(root_.contains("program") ? top / "program" : container / "class",
            "the program " + design_.program +
                " would give its application class the container's "
                "name " +
                design_.containerClass);

    // This refers into root_, which must not change while the loop runs.
    const json& components = field(top / "components", &json::is_array, "an array");
    // Maps each name to the index of the component that used it first; it serves the duplicate
    // check and then the check of the selection.
    std::map<std::string, std::size_t> firstUse;
    for (std::size_t i = 0; i < components.size(); i++) {
        const Pointer at = top / "components" / i;
        ComponentDesign component = readComponent(at);
        // emplace leaves an existing entry alone, so on a duplicate first->second is still the
        // earlier index. If components 0 and 2 share a name, the error stands at
        // components[2].name and mentions components[0].
        auto [first, fresh] = firstUse.emplace(component.name, i);
        if (!fresh)
            throw errorAt(at / "name", "duplicate component name \"" + component.name +
                                           "\" (first used by " +
                                           fieldName(top / "components" / first->second) + ")");
        design_.components.push_back(std::move(component));
    }
    // Optional, and read after the loop so that it may name a component anywhere in the list.
    if (root_.contains("selected")) {
        design_.selected = field(top / "selected", &json::is_string, "a string").get<std::string>();
        if (!firstUse.count(design_.selected))
            throw errorAt(top / "selected", "\"" + design_.selected +
                                                "\" names no component of "
                                                "the design");
    }
}

// Needs design_.containerFrame to be read already, for the drop check. The optional fields are
// tested with contains first, because field treats an absent one as an error.
ComponentDesign DesignDocument::readComponent(const Pointer& at) const {
    field(at, &json::is_object, "an object");
    refuseUnknownFields(at, {"kind", "name", "className", "frame", "properties", "drop"});
    ComponentDesign component;
    component.kind = field(at / "kind", &json::is_string, "a string").get<std::string>();
    component.name = identifierField(at / "name");
    if (root_.at(at).contains("className"))
        component.className =
            field(at / "className", &json::is_string, "a string").get<std::string>();
    component.frame = frameField(at / "frame");
    if (root_.at(at).contains("properties"))
        readProperties(at / "properties", component);
    if (root_.at(at).contains("drop")) {
        component.dropPoint = pointField(at / "drop");
        // The drag ends on the design view, which stands for the container.
        const BRect& container = design_.containerFrame;
        // The point is in the container's own coordinates, not its parent's: a container frame of
        // [100, 50, 400, 250] has bounds [0, 0, 300, 200], so a drop at [350, 100] is refused
        // although 350 lies between 100 and 400.
        if (!BRect(0, 0, container.Width(), container.Height()).Contains(*component.dropPoint))
            throw errorAt(at / "drop", "lies outside the container view, whose bounds are [0, 0, " +
                                           numberText(container.Width()) + ", " +
                                           numberText(container.Height()) + "]");
    }
    return component;
}

void DesignDocument::readProperties(const Pointer& at, ComponentDesign& component) const {
    const json& properties = field(at, &json::is_object, "an object");
    for (const auto& [name, value] : properties.items()) {
        (void)value;
        // The value is fetched again through field so that a wrong type is reported at that
        // property. The name is appended as a single token, so one that contains "/" is still
        // found.
        const std::string& text =
            field(at / name, &json::is_string, "a string").get_ref<const std::string&>();
        component.properties.emplace_back(name, text);
    }
}

// The common gate for reading a value: it must exist and pass the type check, given as a member
// function such as &json::is_object. The result refers into root_ and holds as long as root_ is
// unchanged.
const json& DesignDocument::field(const Pointer& at, TypeCheck check, const char* expected) const {
    // Tested before at(), which would throw the library's own exception, without the origin and
    // position.
    if (!root_.contains(at))
        throw errorAt(at, std::string("missing; expected ") + expected);
    const json& value = root_.at(at);
    if (!(value.*check)())
        throw errorAt(at, std::string("expected ") + expected + ", found " + describe(value));
    return value;
}

std::string DesignDocument::identifierField(const Pointer& at) const {
    std::string text = field(at, &json::is_string, "a string").get<std::string>();
    if (!isIdentifier(text))
        throw errorAt(at, "\"" + text + "\" is not a C++ identifier");
    return text;
}

BRect DesignDocument::frameField(const Pointer& at) const {
    const char* expected = "four numbers [left, top, right, bottom]";
    const json& value = field(at, &json::is_array, expected);
    // The count comes first, since indexing a constant array past its end is undefined.
    if (value.size() != 4)
        throw errorAt(at, std::string("expected ") + expected + ", found " +
                              std::to_string(value.size()) +
                              (value.size() == 1 ? " element" : " elements"));
    for (std::size_t i = 0; i < 4; i++) {
        if (!value[i].is_number())
            throw errorAt(
                at / i, std::string("expected ") + expected + ", found " + describe(value[i]));
    }
    BRect frame(
        value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
    // Equal edges pass, so [10, 10, 10, 10] is accepted as a point, while [10, 20, 5, 40] is
    // refused because 5 is less than 10. The comparison is made after the conversion to float.
    if (frame.right < frame.left || frame.bottom < frame.top)
        throw errorAt(at, "right must not be less than left, nor bottom less than top");
    return frame;
}

BPoint DesignDocument::pointField(const Pointer& at) const {
    const char* expected = "two numbers [x, y]";
    const json& value = field(at, &json::is_array, expected);
    // The size test stands first so that the others do not index a shorter array. Any mismatch is
    // reported at the pair, not at one element.
    if (value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw errorAt(at, std::string("expected ") + expected);
    return BPoint(value[0].get<float>(), value[1].get<float>());
}

void DesignDocument::refuseUnknownFields(
    const Pointer& at, const std::vector<std::string>& known) const {
    // The value at this pointer must already be known to be an object. The first unknown name
    // throws, with the error placed at that field and the accepted names listed.
    for (const auto& [name, value] : root_.at(at).items()) {
        (void)value;
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw errorAt(at / name, "unknown field; expected one of " + joined(known));
    }
}

TextPosition DesignDocument::locate(const Pointer& at) const {
    return JsonLocator(text_).locate(at);
}

// Returns the error instead of throwing it, so the throw stays visible where the check is. A
// result reads like: panel.json:7:12: components[1].name: "2nd" is not a C++ identifier.
InputError DesignDocument::errorAt(const Pointer& at, const std::string& message) const {
    TextPosition where = locate(at);
    return InputError(origin_ + ":" + std::to_string(where.line) + ":" +
                      std::to_string(where.column) + ": " + fieldName(at) + ": " + message);
}
