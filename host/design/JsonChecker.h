#ifndef KORVALINT_JSON_CHECKER_H
#define KORVALINT_JSON_CHECKER_H

// Reads a JSON text as the parser's events, building its document from them in the same pass,
// to find what the library would take silently or report without a place: a syntax error, a
// number beyond a double's range, a key given twice in one object (the library keeps the last),
// a NUL character in a text or key (a C text ends there). Each fault comes with the value it is
// in.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class JsonChecker : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    enum class Problem { syntax, overflow, duplicateKey, nulInText, nulInKey };

    struct Fault {
        Problem problem = Problem::syntax;
        nlohmann::json::json_pointer at;  // the value at fault; for a key, its object
        std::size_t offset = 0;           // syntax, overflow: where the token at fault starts
        std::string detail;               // the library's reason, the number or the key
    };

    // The first fault of `text`, in reading order; none for a sound document, which is then
    // in `document` (what it holds after a fault is unspecified).
    static std::optional<Fault> check(const std::string& text, nlohmann::ordered_json& document);

    bool null() override { return value() && dom_.null(); }
    bool boolean(bool flag) override { return value() && dom_.boolean(flag); }
    bool number_integer(number_integer_t number) override {
        return value() && dom_.number_integer(number);
    }
    bool number_unsigned(number_unsigned_t number) override {
        return value() && dom_.number_unsigned(number);
    }
    bool number_float(number_float_t number, const string_t& text) override {
        return value() && dom_.number_float(number, text);
    }
    bool string(string_t& text) override;
    bool binary(binary_t& bytes) override { return value() && dom_.binary(bytes); }
    bool start_object(std::size_t) override;
    bool key(string_t& name) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
        const nlohmann::detail::exception& error) override;

private:
    explicit JsonChecker(nlohmann::ordered_json& document);

    // An object or array being read: the keys seen so far, or the index of the next element.
    struct Level {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        std::vector<std::string> keys;
    };

    // A value ended; false stops the reading at a fault.
    bool value();
    bool fail(Problem problem, std::string detail, std::size_t offset = 0,
        std::size_t depth = static_cast<std::size_t>(-1));
    // Where the reading stands, through the first `depth` levels.
    nlohmann::json::json_pointer current(std::size_t depth) const;

    nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> dom_;
    std::vector<Level> levels_;
    std::optional<Fault> fault_;
};

#endif
