// A time-service body of any bytes gives a verdict, never a crash: a day only from a body within
// the size cap, never before 1970 nor past the day after the device clock's, and the same day
// whatever later device clock reads it.

#include "FuzzSupport.hpp"

#include "profile/CurrentTimeBody.hpp"

namespace {

constexpr int64_t DEVICE = 1'728'000'000;
constexpr int64_t LATER_DEVICE = 1'000'000'000'000'000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Verdict = CurrentTimeBody::Verdict;
    std::string_view body = fuzz::bytes(data, size);
    CurrentTimeBody::Reading reading = CurrentTimeBody::read(body, DEVICE);
    if ((size > CurrentTimeBody::MAX_SIZE) != (reading.verdict == Verdict::FAILED)) {
        fuzz::fail("only a body over the cap fails");
    }
    if (reading.verdict != Verdict::DAY) return 0;
    if (reading.day < 0 || reading.day > DEVICE / CurrentTimeBody::SECONDS_PER_DAY + 1) {
        fuzz::fail("a day before 1970 or past tomorrow");
    }
    CurrentTimeBody::Reading later = CurrentTimeBody::read(body, LATER_DEVICE);
    if (later.verdict != Verdict::DAY || later.day != reading.day) fuzz::fail("a later device clock read another day");
    return 0;
}
