/*
 * Checks that the random functions replay from a seed, keep to their ranges and spread evenly.
 */
#include "engine/base/Random.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

TEST(Random, SameSeedReplaysTheSameSequence) {
    // Mixes all three functions, so the replay also depends on their order of calls.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(engine::rand_0_1());
            out.push_back(static_cast<float>(engine::random_int(-3, 9)));
            out.push_back(engine::random_real(2.0f, 5.0f));
        }
        return out;
    };
    engine::setRandomSeed(77);
    auto first = draw();
    engine::setRandomSeed(77);
    EXPECT_EQ(draw(), first);
    // Drawing numbers leaves the reported seed as it was set.
    EXPECT_EQ(engine::getRandomSeed(), 77u);
}

TEST(Random, RangesAreInclusiveAndUniform) {
    engine::setRandomSeed(1);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) ++counts[engine::random_int(1, 6)];
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 6);
    // Each face is expected 60000 / 6 = 10000 times; the fixed seed makes the counts repeatable.
    for (auto [face, n] : counts) EXPECT_NEAR(n, 10000, 500) << face;

    for (int i = 0; i < 10000; ++i) {
        float r = engine::rand_0_1();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
    EXPECT_EQ(engine::random_int(5, 5), 5);
    // A reversed range gives its first argument.
    EXPECT_EQ(engine::random_int(5, 2), 5);
}
