/*
 * Turns the text of a design document into a Design, or throws an InputError that names the
 * origin, line, column and field. The text is first checked as JSON into root_, then read from the
 * top down; the first breach of the expected shape ends the reading. Components are flattened into
 * one list, with componentAt_ growing beside it so that each can be traced back to its place in
 * the document. The text is kept after reading, because positions are worked out from it only when
 * an error needs one. Whether names and values make sense is left to the checker.
 */
#include "DesignReader.h"

#include "HostText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using json = DesignReader::Json;
using Pointer = DesignReader::Pointer;

namespace {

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
        // Integers and fractions are separate types to the JSON library; both end here.
        default:
            return "a number";
    }
}

// A text as JSON writes it, with its NUL characters readable.
std::string escapedNul(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '\0' ? std::string("\\u0000") : std::string(1, c);
    return quoted + "\"";
}

const std::vector<std::string> kDocumentFields = {
    "container", "program", "window", "components", "selected"};
const std::vector<std::string> kContainerFields = {"class", "frame"};
const std::vector<std::string> kWindowFields = {"title", "look", "flags"};
const std::vector<std::string> kComponentFields = {
    "kind", "name", "className", "frame", "properties", "drop", "children"};

}  // namespace

// Builds the name token by token: "components", "2" and "name" give components[2].name. The
// pointer to the whole document has no tokens and gets a word of its own.
std::string DesignReader::fieldName(const Pointer& at) {
    std::string name;
    for (const std::string& token : JsonLocator::tokensOf(at)) {
        if (JsonLocator::isIndex(token))
            name += "[" + token + "]";
        else
            name += (name.empty() ? "" : ".") + token;
    }
    return name.empty() ? "document" : name;
}

DesignReader DesignReader::fromFile(const std::string& path) {
    if (path == "-")
        return fromText(readAll(std::cin, "<stdin>"), "<stdin>");
    // Asked with an error code, so a path that cannot be examined does not throw here; it goes on
    // to the open below, which reports it.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw InputError(path + ": is a folder, not a design document");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError(path + ": cannot read: " + std::strerror(errno));
    return fromText(readAll(in, path), path);
}

// Reading stops past the limit: a device such as /dev/zero never ends.
std::string DesignReader::readAll(std::istream& in, const std::string& shown) {
    std::string text;
    char block[1 << 16];
    // The last block is usually short: read() then fails although gcount() is above zero, and its
    // bytes must still be taken. The next round reads nothing and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so at most one block beyond the limit is ever held. The shift
        // by 20 turns bytes into MiB.
        if (text.size() > kMaxBytes)
            throw InputError(shown + ": is larger than " + std::to_string(kMaxBytes >> 20) +
                             " MiB, far more than a design document holds; not read further");
    }
    // The loop ends in the same way at the end of the input and on a failure; only bad() tells a
    // failed read from a finished one.
    if (in.bad())
        throw InputError(shown + ": cannot read: " + std::strerror(errno));
    return text;
}

// The one way to a filled document: the constructor only stores the text, and read() either
// completes the design or throws.
DesignReader DesignReader::fromText(const std::string& text, const std::string& origin) {
    DesignReader document(text, origin);
    document.read();
    return document;
}

DesignReader::DesignReader(std::string text, std::string origin)
    : text_(std::move(text)), origin_(std::move(origin)) {}

void DesignReader::read() {
    // The parser takes a NUL byte for the end of the text: what follows one would pass unread.
    if (const std::size_t nul = text_.find('\0'); nul != std::string::npos)
        throw errorAt(JsonLocator(text_).positionOf(nul), "invalid JSON: a NUL byte");
    // Fills root_ as well as looking for faults, so everything below depends on it. Repeated keys
    // are refused here too, which lets the reading below take each key as unique.
    if (std::optional<JsonChecker::Fault> fault = JsonChecker::check(text_, root_))
        throw faultError(*fault);
    const Pointer top;
    checked(root_, top, &json::is_object, "an object");
    refuseUnknownFields(root_, top, kDocumentFields);
    const json& container = member(root_, top, "container", &json::is_object, "an object");
    const Pointer containerAt = top / "container";
    refuseUnknownFields(container, containerAt, kContainerFields);
    design_.containerClass = stringMember(container, containerAt, "class");
    design_.containerFrame = frameMember(container, containerAt, "frame");
    // The default is derived from the container's class, so the class has to be read first.
    design_.program = root_.contains("program") ? stringMember(root_, top, "program")
                                                : Design::defaultProgram(design_.containerClass);
    if (root_.contains("window"))
        readWindow(root_.at("window"), top / "window");
    const json& components = member(root_, top, "components", &json::is_array, "an array");
    const Pointer componentsAt = top / "components";
    // Top-level components have no parent and depth 0; each call also appends everything nested
    // inside.
    for (std::size_t i = 0; i < components.size(); i++)
        readComponent(components[i], componentsAt / i, std::nullopt, 0);
    if (root_.contains("selected"))
        design_.selected = stringMember(root_, top, "selected");
}

// The names are judged by the checker, with the design's other problems.
void DesignReader::readWindow(const json& value, const Pointer& at) {
    checked(value, at, &json::is_object, "an object");
    refuseUnknownFields(value, at, kWindowFields);
    WindowDesign window;
    if (value.contains("title"))
        window.title = stringMember(value, at, "title");
    if (value.contains("look"))
        window.look = stringMember(value, at, "look");
    if (value.contains("flags")) {
        const json& flags = member(value, at, "flags", &json::is_array, "an array of flag names");
        // A given list replaces the default flags instead of adding to them, so an empty array
        // means no flags at all.
        window.flags.clear();
        for (std::size_t i = 0; i < flags.size(); i++)
            window.flags.push_back(
                checked(flags[i], at / "flags" / i, &json::is_string, "a string")
                    .get<std::string>());
    }
    design_.window = std::move(window);
}

// The members are reached from the component's own value: a pointer walk from the document's
// root for each of them would cost more than reading them.
void DesignReader::readComponent(const json& value, const Pointer& at,
    std::optional<std::size_t> parent, std::size_t depth) {
    checked(value, at, &json::is_object, "an object");
    refuseUnknownFields(value, at, kComponentFields);
    ComponentDesign component;
    component.parent = parent;
    component.kind = stringMember(value, at, "kind");
    component.name = stringMember(value, at, "name");
    if (value.contains("className"))
        component.className = stringMember(value, at, "className");
    component.frame = frameMember(value, at, "frame");
    if (value.contains("properties"))
        readProperties(member(value, at, "properties", &json::is_object, "an object"),
            at / "properties", component);
    if (value.contains("drop"))
        component.dropPoint = pointMember(value, at, "drop");
    // The index is taken before the component is appended, and the component is appended before
    // its children are read. This keeps every parent ahead of what it holds, which the checker
    // relies on.
    const std::size_t index = design_.components.size();
    design_.components.push_back(std::move(component));
    // Must stay in step with design_.components: both use the same index.
    componentAt_.push_back(at);
    if (!value.contains("children"))
        return;
    const json& children = member(value, at, "children", &json::is_array, "an array");
    // Depth counts from 0. With a limit of 3, components at depths 0, 1 and 2 are accepted, and
    // one at depth 2 is refused once it has children; an empty array passes at any depth. The
    // limit also bounds this recursion.
    if (!children.empty() && depth + 1 >= kMaxDepth)
        throw errorAt(at / "children",
            "components may be nested at most " + std::to_string(kMaxDepth) + " levels deep");
    const Pointer childrenAt = at / "children";
    // Children get the parent's index, not a reference: the list may move its elements in memory
    // as it grows.
    for (std::size_t i = 0; i < children.size(); i++)
        readComponent(children[i], childrenAt / i, index, depth + 1);
}

void DesignReader::readProperties(
    const json& properties, const Pointer& at, ComponentDesign& component) const {
    // The values stay texts here, even those that stand for numbers; the component made by the
    // add-on judges them later. A bare number such as 10 is refused and must be written "10".
    for (const auto& [name, value] : properties.items()) {
        if (!value.is_string())
            throw typeError(value, at / name, "a string");
        component.properties.emplace_back(name, value.get_ref<const std::string&>());
    }
}

const json& DesignReader::checked(
    const json& value, const Pointer& at, TypeCheck check, const char* expected) const {
    // `check` is one of the JSON value's own type tests, passed as a pointer to a member function,
    // so one method serves all types.
    if (!(value.*check)())
        throw typeError(value, at, expected);
    return value;
}

InputError DesignReader::typeError(
    const json& value, const Pointer& at, const char* expected) const {
    return errorAt(at, std::string("expected ") + expected + ", found " + describe(value));
}

// For required fields: an absent one throws. Callers with an optional field ask contains() first.
// The result refers into the parsed document, so nothing is copied.
const json& DesignReader::member(const json& object, const Pointer& at, const char* name,
    TypeCheck check, const char* expected) const {
    const auto found = object.find(name);
    if (found == object.end())
        throw errorAt(at / name, std::string("missing; expected ") + expected);
    // The member's pointer is made only for a complaint.
    if (!((*found).*check)())
        throw typeError(*found, at / name, expected);
    return *found;
}

std::string DesignReader::stringMember(
    const json& object, const Pointer& at, const char* name) const {
    return member(object, at, name, &json::is_string, "a string").get<std::string>();
}

BRect DesignReader::frameMember(const json& object, const Pointer& at, const char* name) const {
    const char* expected = "four numbers [left, top, right, bottom]";
    const json& value = member(object, at, name, &json::is_array, expected);
    // Tested before any element is read, so the indices 0 to 3 used below exist.
    if (value.size() != 4)
        throw errorAt(at / name, std::string("expected ") + expected + ", found " +
                                     std::to_string(value.size()) +
                                     (value.size() == 1 ? " element" : " elements"));
    // All four types are tested before the first conversion, because coordinate() does not test
    // them. A text among the numbers is reported at its own index.
    for (std::size_t i = 0; i < 4; i++) {
        if (!value[i].is_number())
            throw errorAt(at / name / i,
                std::string("expected ") + expected + ", found " + describe(value[i]));
    }
    return BRect(coordinate(value, at, name, 0), coordinate(value, at, name, 1),
        coordinate(value, at, name, 2), coordinate(value, at, name, 3));
}

BPoint DesignReader::pointMember(const json& object, const Pointer& at, const char* name) const {
    const char* expected = "two numbers [x, y]";
    const json& value = member(object, at, name, &json::is_array, expected);
    // The size comes first, so the elements are looked at only when both exist. Wrong size and
    // wrong type share one message at the whole field.
    if (value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw errorAt(at / name, std::string("expected ") + expected);
    return BPoint(coordinate(value, at, name, 0), coordinate(value, at, name, 1));
}

float DesignReader::coordinate(
    const json& numbers, const Pointer& at, const char* name, std::size_t index) const {
    const json& value = numbers[index];
    // For example, 1e39 is a valid double but lies above a float's largest value, about 3.4e38, so
    // it is refused below.
    float number = value.get<float>();
    // A double beyond a float's range would become an infinite edge.
    if (!std::isfinite(number))
        throw errorAt(at / name / index,
            "the number " + value.dump() + " is out of range for a coordinate");
    return number;
}

void DesignReader::refuseUnknownFields(
    const json& object, const Pointer& at, const std::vector<std::string>& known) const {
    for (const auto& [name, value] : object.items()) {
        (void)value;
        // A misspelt optional field would otherwise be ignored without a word; this way
        // "classname" is reported and "className" is among the names offered.
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw errorAt(at / name, "unknown field; expected one of " + joined(known));
    }
}

// Makes a new locator for each call, which suits an error that ends the reading. For many
// positions one shared locator is cheaper, as the checker does it.
TextPosition DesignReader::locate(const Pointer& at) const {
    return JsonLocator(text_).locate(at);
}

InputError DesignReader::errorAt(const Pointer& at, const std::string& message) const {
    return errorAt(at, locate(at), message);
}

// For callers that already know the position. The three overloads build on each other: this one
// adds the field's name, the last one the origin, line and column.
InputError DesignReader::errorAt(
    const Pointer& at, TextPosition where, const std::string& message) const {
    return errorAt(where, fieldName(at) + ": " + message);
}

InputError DesignReader::errorAt(TextPosition where, const std::string& message) const {
    return InputError(origin_ + ":" + std::to_string(where.line) + ":" +
                      std::to_string(where.column) + ": " + message);
}

InputError DesignReader::faultError(const JsonChecker::Fault& fault) const {
    const JsonLocator locator(text_);
    // A syntax fault and an overflow are known by their offset in the text, the others by their
    // pointer.
    switch (fault.problem) {
        case JsonChecker::Problem::syntax:
            return errorAt(locator.positionOf(fault.offset), "invalid JSON: " + fault.detail);
        case JsonChecker::Problem::overflow:
            return errorAt(locator.positionOf(fault.offset),
                fieldName(fault.at) + ": the number " + fault.detail + " is out of range");
        case JsonChecker::Problem::duplicateKey: {
            // One pointer stands for both uses of the key, so each needs its own lookup: the error
            // is placed at the repeat, and the first use is named in the message.
            TextPosition first = locator.locate(fault.at);
            return errorAt(locator.locateRepeat(fault.at),
                fieldName(fault.at) + ": duplicate key (first given at " +
                    std::to_string(first.line) + ":" + std::to_string(first.column) + ")");
        }
        case JsonChecker::Problem::nulInText:
            // Leaves the switch for the return below it, which handles this case.
            break;
        case JsonChecker::Problem::nulInKey:
            return errorAt(fault.at, "the key " + escapedNul(fault.detail) +
                                         " holds a NUL character, where a C text would end");
    }
    return errorAt(fault.at, "the text " + escapedNul(fault.detail) +
                                 " holds a NUL character, where a C text would end");
}
