#ifndef KORVALINT_DESIGN_READER_H
#define KORVALINT_DESIGN_READER_H

// Reads a design document (JSON) into its model: the JSON itself and every field's presence and
// type, refused at the first fault with the file, line, column and field as one line in an
// InputError. What the values mean is the DesignChecker's to judge.
#include "Design.h"
#include "InputError.h"
#include "JsonChecker.h"
#include "JsonLocator.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <optional>
#include <string>
#include <vector>

class DesignReader {
public:
    using Json = nlohmann::ordered_json;  // keeps members in the order the user wrote them
    using Pointer = Json::json_pointer;
    using TypeCheck = bool (Json::*)() const noexcept;

    // A document larger than this is refused unread.
    static constexpr std::size_t kMaxBytes = 16 << 20;
    // How deep components may stand in components; a deeper one is refused.
    static constexpr std::size_t kMaxDepth = 32;

    // Reads and checks the file, or standard input for "-" (named "<stdin>"); throws InputError,
    // for a folder or a text over kMaxBytes too.
    static DesignReader fromFile(const std::string& path);
    // Checks a text; `origin` names it in messages.
    static DesignReader fromText(const std::string& text, const std::string& origin);

    const Design& design() const { return design_; }
    // The document as read.
    const std::string& text() const { return text_; }
    // The document as parsed.
    const Json& parsed() const { return root_; }
    // "/components/1/frame" reads as "components[1].frame"; the root as "document".
    static std::string fieldName(const Pointer& at);
    // Where the value at `at` stands in the text.
    TextPosition locate(const Pointer& at) const;
    // Where the document gives the component at `index` of the design's components.
    const Pointer& componentAt(std::size_t index) const { return componentAt_.at(index); }
    // Whether the document holds a value at `at`.
    bool hasField(const Pointer& at) const { return root_.contains(at); }
    // "FILE:LINE:COLUMN: FIELD: MESSAGE", pointing at the value at `at`.
    InputError errorAt(const Pointer& at, const std::string& message) const;
    // The same at `where`, already located.
    InputError errorAt(const Pointer& at, TextPosition where, const std::string& message) const;

private:
    DesignReader(std::string text, std::string origin);

    // What `in` holds, up to kMaxBytes; `shown` names it in messages.
    static std::string readAll(std::istream& in, const std::string& shown);

    void read();
    InputError errorAt(TextPosition where, const std::string& message) const;
    InputError faultError(const JsonChecker::Fault& fault) const;
    // The "window" entry, its fields' types only.
    void readWindow(const Json& value, const Pointer& at);
    // The component `value` found at `at` and those it holds, appended in order; `depth` counts
    // its holders.
    void readComponent(const Json& value, const Pointer& at, std::optional<std::size_t> parent,
        std::size_t depth);
    void readProperties(const Json& properties, const Pointer& at,
        ComponentDesign& component) const;

    // `value`, found at `at`, checked for its type.
    const Json& checked(const Json& value, const Pointer& at, TypeCheck check,
        const char* expected) const;
    InputError typeError(const Json& value, const Pointer& at, const char* expected) const;
    // The member `name` of `object`, found at `at`, checked for presence and type.
    const Json& member(const Json& object, const Pointer& at, const char* name, TypeCheck check,
        const char* expected) const;
    std::string stringMember(const Json& object, const Pointer& at, const char* name) const;
    BRect frameMember(const Json& object, const Pointer& at, const char* name) const;
    BPoint pointMember(const Json& object, const Pointer& at, const char* name) const;
    // The number at `index` of `numbers`, the member `name` of the object at `at`, as a float
    // coordinate.
    float coordinate(
        const Json& numbers, const Pointer& at, const char* name, std::size_t index) const;
    void refuseUnknownFields(
        const Json& object, const Pointer& at, const std::vector<std::string>& known) const;

    std::string text_;
    std::string origin_;
    Json root_;
    Design design_;
    std::vector<Pointer> componentAt_;  // of each of design_.components
};

#endif
