#pragma once

#include <cstdint>
#include <optional>

/// A number kept in memory so that a memory scanner cannot find it by its plain value, nor
/// change it unseen: it is held masked, next to a check copy under a second mask and a
/// rotation. Both masks are drawn once per process from the system's random source (never from
/// the game's seeded sequence, which they must not disturb).
class ProtectedValue {
public:
    /// Holds `value`.
    explicit ProtectedValue(int64_t value = 0) { set(value); }

    /// Replaces the value.
    void set(int64_t value);
    /// The value; nothing when the two copies disagree (the memory was changed from outside).
    std::optional<int64_t> get() const;

private:
    uint64_t _masked = 0;
    uint64_t _check = 0;
};
