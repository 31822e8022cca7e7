// A Hundred-balls round record of any bytes (as a damaged store may hold, once deciphered) reads
// as a round or as nothing, never a crash: a round read has a bet of 1, 3 or 8 and counts of 0 or
// more, and writes back as text that reads as the same round.

#include "FuzzSupport.hpp"

#include "modes/hundred/HundredRound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(fuzz::bytes(data, size));
    std::optional<HundredRound::Progress> round = HundredRound::parse(text);
    if (!round) return 0;
    if (!HundredRound::isBet(round->bet) || round->hits < 0 || round->breaks < 0) fuzz::fail("a round out of range");
    if (HundredRound::parse(HundredRound::format(*round)) != round) fuzz::fail("a round that does not write back");
    return 0;
}
