#pragma once

#include <concepts>
#include <limits>

/// `count` + `amount` (which may be negative) kept within 0 … the largest `T`: the coin balance
/// and the counters of the settings store neither wrap past the top nor go below zero, whatever
/// was stored before.
template <std::integral T>
constexpr T saturatingAdd(T count, T amount) {
    T sum{};
    if (__builtin_add_overflow(count, amount, &sum)) return amount > 0 ? std::numeric_limits<T>::max() : T{0};
    return sum < T{0} ? T{0} : sum;
}
