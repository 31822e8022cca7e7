/*
 * Holds a 64-bit number as two masked words. `set` derives both from the same plain value; `get`
 * unmasks the first and recomputes the second from it before giving the number out.
 */
#include "profile/ProtectedValue.hpp"

#include <bit>
#include <random>

namespace {

constexpr int CHECK_ROTATION = 29;

uint64_t drawMask() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t valueMask() {
    // Drawn on the first call and fixed from then on: with another mask, numbers already held
    // could not be read back.
    static const uint64_t mask = drawMask();
    return mask;
}

uint64_t checkMask() {
    static const uint64_t mask = drawMask();
    return mask;
}

uint64_t checkOf(uint64_t plain) {
    return std::rotl(plain, CHECK_ROTATION) ^ checkMask();
}

} // namespace

void ProtectedValue::set(int64_t value) {
    auto plain = static_cast<uint64_t>(value);
    _masked = plain ^ valueMask();
    _check = checkOf(plain);
}

std::optional<int64_t> ProtectedValue::get() const {
    uint64_t plain = _masked ^ valueMask();
    if (checkOf(plain) != _check) return std::nullopt;
    return static_cast<int64_t>(plain);
}
