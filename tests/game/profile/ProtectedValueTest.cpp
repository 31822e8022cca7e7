/*
 * Checks that ProtectedValue gives back the number it holds while neither of its two 64-bit words
 * in memory equals that number, and that altering one word makes get() return nullopt until set()
 * stores a new value.
 */
#include "profile/ProtectedValue.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <type_traits>

TEST(ProtectedValue, KeepsAnyValueAndHidesItsPlainForm) {
    for (int64_t value : {int64_t{0}, int64_t{200}, int64_t{-1}, std::numeric_limits<int64_t>::max(),
                          std::numeric_limits<int64_t>::min()}) {
        SCOPED_TRACE(value);
        ProtectedValue protectedValue(value);
        EXPECT_EQ(protectedValue.get(), value);

        // Neither copy in memory is the plain value.
        int64_t words[2];
        // Keeps the copy within both objects, and fails to compile if the class gains a word that
        // the checks below would miss.
        static_assert(sizeof(ProtectedValue) == sizeof(words));
        std::memcpy(words, &protectedValue, sizeof(words));
        EXPECT_NE(words[0], value);
        EXPECT_NE(words[1], value);
    }
}

TEST(ProtectedValue, DetectsAChangeOfEitherCopy) {
    static_assert(std::is_standard_layout_v<ProtectedValue>);
    for (size_t word = 0; word < 2; ++word) {
        SCOPED_TRACE(word);
        ProtectedValue protectedValue(200);
        // What a memory editor does: change the bytes of the running process.
        uint64_t words[2];
        std::memcpy(words, &protectedValue, sizeof(words));
        // One flipped bit in one word is enough to make the two disagree.
        words[word] ^= 0x1000;
        std::memcpy(static_cast<void*>(&protectedValue), words, sizeof(words));
        EXPECT_EQ(protectedValue.get(), std::nullopt);

        protectedValue.set(350);
        EXPECT_EQ(protectedValue.get(), 350);
    }
}
