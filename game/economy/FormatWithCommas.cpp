#include "economy/FormatWithCommas.hpp"

#include <sstream>

std::string FormatWithCommas(int64_t value) {
    // One locale for the process: building a locale is far dearer than writing a number.
    static const std::locale commas(std::locale::classic(), new comma_numpunct);
    std::ostringstream out;
    out.imbue(commas);
    out << value;
    return out.str();
}
