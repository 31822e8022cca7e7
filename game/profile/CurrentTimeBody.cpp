#include "profile/CurrentTimeBody.hpp"

#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole days since 1970 at `seconds`, rounded down (a time before 1970 is a day below 0).
int64_t dayOf(int64_t seconds) {
    int64_t day = seconds / CurrentTimeBody::SECONDS_PER_DAY;
    return seconds % CurrentTimeBody::SECONDS_PER_DAY < 0 ? day - 1 : day;
}

} // namespace

CurrentTimeBody::Reading CurrentTimeBody::read(std::string_view body, int64_t deviceSeconds) {
    if (body.size() > MAX_SIZE) return {Verdict::FAILED, 0};
    // As a C number reader takes it: blanks, then a sign, then the digits.
    size_t at = 0;
    while (at < body.size() && isBlank(body[at])) ++at;
    bool negative = at < body.size() && body[at] == '-';
    if (at < body.size() && (body[at] == '-' || body[at] == '+')) ++at;

    int64_t seconds = 0;
    size_t digits = 0;
    for (; at < body.size() && isDigit(body[at]); ++at) {
        if (++digits > MAX_DIGITS) return {Verdict::REJECTED, 0};
        seconds = seconds * 10 + (body[at] - '0');
    }
    if (negative && seconds > 0) return {Verdict::REJECTED, 0};

    int64_t day = seconds / SECONDS_PER_DAY;
    if (day > std::numeric_limits<int32_t>::max()) return {Verdict::REJECTED, 0};
    if (day > dayOf(deviceSeconds) + 1) return {Verdict::REJECTED, 0};
    return {Verdict::DAY, static_cast<int32_t>(day)};
}
