#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Reads the day from the body of a time-service answer: the current time as a decimal count of
/// seconds since 1970-01-01 00:00 UTC, of which only the leading digits count ("1728000000\n" and
/// "1728000000.5" are both that second), and text that does not start with a number reads as 0.
/// A count that cannot be a true time is rejected rather than read: a negative one, one of more
/// than 18 digits, one whose day does not fit a 32-bit day number, or one whose day lies more than
/// one day past the device clock's.
class CurrentTimeBody {
public:
    /// Seconds of one day.
    static constexpr int64_t SECONDS_PER_DAY = 86400;
    /// Longest body read, bytes; a longer one is no answer at all.
    static constexpr size_t MAX_SIZE = 4096;
    /// Most digits a count may have.
    static constexpr size_t MAX_DIGITS = 18;

    /// What a body says.
    enum class Verdict {
        DAY,      ///< `day` is today's day number
        FAILED,   ///< longer than MAX_SIZE: not an answer
        REJECTED, ///< a count that cannot be a true time
    };
    struct Reading {
        Verdict verdict = Verdict::FAILED;
        int32_t day = 0; ///< whole days since 1970-01-01 UTC, with Verdict::DAY
    };

    /// Reads `body`, the device clock showing `deviceSeconds` (seconds since 1970).
    static Reading read(std::string_view body, int64_t deviceSeconds);
};
