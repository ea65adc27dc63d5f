/*
 * Shortens and compares numbers kept as text: trimming works on the characters alone, comparing on
 * the parsed doubles.
 */
#include "NumberText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

std::optional<double> number(const std::string& text) {
    // strtod would also take leading blanks, hexadecimal, "inf" and "nan"; this check shuts them
    // out.
    if (text.empty() || text.find_first_not_of("+-0123456789.eE") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string NumberText::trimmed(const std::string& value) {
    const std::size_t digits = value.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t point = value.find('.');
    const auto allDigits = [&value](std::size_t from, std::size_t to) {
        return from < to && std::all_of(value.begin() + static_cast<std::ptrdiff_t>(from),
                                value.begin() + static_cast<std::ptrdiff_t>(to),
                                [](char c) { return c >= '0' && c <= '9'; });
    };
    // Digits are needed on both sides of the point, so "110", ".5" and "1.5e3" come back
    // unchanged; cutting the zero of "110" would change its value.
    if (point == std::string::npos || !allDigits(digits, point) ||
        !allDigits(point + 1, value.size()))
        return value;
    const std::size_t last = value.find_last_not_of('0');
    // In "110.000000" the last character that is not a zero is the point, at 3, so 3 characters
    // stay; in "0.500000" it is the 5, at 2, so 3 stay as well.
    return value.substr(0, last == point ? point : last + 1);
}

bool NumberText::same(const std::string& a, const std::string& b) {
    const std::optional<double> first = number(a);
    const std::optional<double> second = number(b);
    return first && second && *first == *second;
}
