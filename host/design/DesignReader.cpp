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

}  // namespace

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
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBytes)
            throw InputError(shown + ": is larger than " + std::to_string(kMaxBytes >> 20) +
                             " MiB, far more than a design document holds; not read further");
    }
    if (in.bad())
        throw InputError(shown + ": cannot read: " + std::strerror(errno));
    return text;
}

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
    if (std::optional<JsonChecker::Fault> fault = JsonChecker::check(text_))
        throw faultError(*fault);
    root_ = json::parse(text_);
    const Pointer top;
    field(top, &json::is_object, "an object");
    refuseUnknownFields(top, {"container", "program", "window", "components", "selected"});
    const Pointer container = top / "container";
    field(container, &json::is_object, "an object");
    refuseUnknownFields(container, {"class", "frame"});
    design_.containerClass = stringField(container / "class");
    design_.containerFrame = frameField(container / "frame");
    design_.program = root_.contains("program") ? stringField(top / "program")
                                                : Design::defaultProgram(design_.containerClass);
    if (root_.contains("window"))
        readWindow(top / "window");
    const json& components = field(top / "components", &json::is_array, "an array");
    for (std::size_t i = 0; i < components.size(); i++)
        readComponent(top / "components" / i, std::nullopt, 0);
    if (root_.contains("selected"))
        design_.selected = stringField(top / "selected");
}

// The names are judged by the checker, with the design's other problems.
void DesignReader::readWindow(const Pointer& at) {
    field(at, &json::is_object, "an object");
    refuseUnknownFields(at, {"title", "look", "flags"});
    WindowDesign window;
    if (root_.at(at).contains("title"))
        window.title = stringField(at / "title");
    if (root_.at(at).contains("look"))
        window.look = stringField(at / "look");
    if (root_.at(at).contains("flags")) {
        const json& flags = field(at / "flags", &json::is_array, "an array of flag names");
        window.flags.clear();
        for (std::size_t i = 0; i < flags.size(); i++)
            window.flags.push_back(stringField(at / "flags" / i));
    }
    design_.window = std::move(window);
}

void DesignReader::readComponent(
    const Pointer& at, std::optional<std::size_t> parent, std::size_t depth) {
    field(at, &json::is_object, "an object");
    refuseUnknownFields(
        at, {"kind", "name", "className", "frame", "properties", "drop", "children"});
    ComponentDesign component;
    component.parent = parent;
    component.kind = stringField(at / "kind");
    component.name = stringField(at / "name");
    if (root_.at(at).contains("className"))
        component.className = stringField(at / "className");
    component.frame = frameField(at / "frame");
    if (root_.at(at).contains("properties"))
        readProperties(at / "properties", component);
    if (root_.at(at).contains("drop"))
        component.dropPoint = pointField(at / "drop");
    const std::size_t index = design_.components.size();
    design_.components.push_back(std::move(component));
    componentAt_.push_back(at);
    if (!root_.at(at).contains("children"))
        return;
    const json& children = field(at / "children", &json::is_array, "an array");
    if (!children.empty() && depth + 1 >= kMaxDepth)
        throw errorAt(at / "children",
            "components may be nested at most " + std::to_string(kMaxDepth) + " levels deep");
    for (std::size_t i = 0; i < children.size(); i++)
        readComponent(at / "children" / i, index, depth + 1);
}

void DesignReader::readProperties(const Pointer& at, ComponentDesign& component) const {
    const json& properties = field(at, &json::is_object, "an object");
    for (const auto& [name, value] : properties.items()) {
        (void)value;
        const std::string& text =
            field(at / name, &json::is_string, "a string").get_ref<const std::string&>();
        component.properties.emplace_back(name, text);
    }
}

const json& DesignReader::field(const Pointer& at, TypeCheck check, const char* expected) const {
    if (!root_.contains(at))
        throw errorAt(at, std::string("missing; expected ") + expected);
    const json& value = root_.at(at);
    if (!(value.*check)())
        throw errorAt(at, std::string("expected ") + expected + ", found " + describe(value));
    return value;
}

std::string DesignReader::stringField(const Pointer& at) const {
    return field(at, &json::is_string, "a string").get<std::string>();
}

BRect DesignReader::frameField(const Pointer& at) const {
    const char* expected = "four numbers [left, top, right, bottom]";
    const json& value = field(at, &json::is_array, expected);
    if (value.size() != 4)
        throw errorAt(at, std::string("expected ") + expected + ", found " +
                              std::to_string(value.size()) +
                              (value.size() == 1 ? " element" : " elements"));
    for (std::size_t i = 0; i < 4; i++) {
        if (!value[i].is_number())
            throw errorAt(
                at / i, std::string("expected ") + expected + ", found " + describe(value[i]));
    }
    return BRect(coordinate(at / 0), coordinate(at / 1), coordinate(at / 2), coordinate(at / 3));
}

BPoint DesignReader::pointField(const Pointer& at) const {
    const char* expected = "two numbers [x, y]";
    const json& value = field(at, &json::is_array, expected);
    if (value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw errorAt(at, std::string("expected ") + expected);
    return BPoint(coordinate(at / 0), coordinate(at / 1));
}

float DesignReader::coordinate(const Pointer& at) const {
    const json& value = root_.at(at);
    float number = value.get<float>();
    // A double beyond a float's range would become an infinite edge.
    if (!std::isfinite(number))
        throw errorAt(at, "the number " + value.dump() + " is out of range for a coordinate");
    return number;
}

void DesignReader::refuseUnknownFields(
    const Pointer& at, const std::vector<std::string>& known) const {
    for (const auto& [name, value] : root_.at(at).items()) {
        (void)value;
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw errorAt(at / name, "unknown field; expected one of " + joined(known));
    }
}

TextPosition DesignReader::locate(const Pointer& at) const {
    return JsonLocator(text_).locate(at);
}

InputError DesignReader::errorAt(const Pointer& at, const std::string& message) const {
    return errorAt(at, locate(at), message);
}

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
    switch (fault.problem) {
        case JsonChecker::Problem::syntax:
            return errorAt(locator.positionOf(fault.offset), "invalid JSON: " + fault.detail);
        case JsonChecker::Problem::overflow:
            return errorAt(locator.positionOf(fault.offset),
                fieldName(fault.at) + ": the number " + fault.detail + " is out of range");
        case JsonChecker::Problem::duplicateKey: {
            TextPosition first = locator.locate(fault.at);
            return errorAt(locator.locateRepeat(fault.at),
                fieldName(fault.at) + ": duplicate key (first given at " +
                    std::to_string(first.line) + ":" + std::to_string(first.column) + ")");
        }
        case JsonChecker::Problem::nulInText:
            break;
        case JsonChecker::Problem::nulInKey:
            return errorAt(fault.at, "the key " + escapedNul(fault.detail) +
                                         " holds a NUL character, where a C text would end");
    }
    return errorAt(fault.at, "the text " + escapedNul(fault.detail) +
                                 " holds a NUL character, where a C text would end");
}
