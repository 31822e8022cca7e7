#pragma once

#include <cstdint>
#include <locale>
#include <string>

/// Number punctuation that writes "," between groups of three digits, counted from the right.
class comma_numpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

/// `value` in decimal with "," between groups of three digits (1234567 → "1,234,567",
/// -1234 → "-1,234"). Used for every coin balance shown.
std::string FormatWithCommas(int64_t value);
