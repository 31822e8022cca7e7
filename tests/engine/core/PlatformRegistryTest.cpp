/*
 * Checks a registry of callbacks found by class name, method name and signature together. A call
 * passes its arguments as a vector of values and returns an optional, which is empty when no
 * callback matches.
 */
#include "engine/core/PlatformRegistry.hpp"

#include <gtest/gtest.h>

using engine::PlatformRegistry;
using engine::Value;

namespace {
const char* CLS = "com/example/Helper";
const char* SIG = "(Ljava/lang/String;)Ljava/lang/String;";
} // namespace

TEST(PlatformRegistry, CallsByAllThreeKeysAndMissesOtherwise) {
    PlatformRegistry registry;
    registry.registerMethod(CLS, "sEcho", SIG, [](const engine::ValueVector& args) {
        return Value("echo:" + args.at(0).asString());
    });

    auto hit = registry.call(CLS, "sEcho", SIG, {Value("x")});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->asString(), "echo:x");

    // Each of these misses changes a single key, so a lookup that ignored one of the three would
    // show up.
    EXPECT_FALSE(registry.call(CLS, "sEcho", "()V").has_value());
    EXPECT_FALSE(registry.call("com/example/Other", "sEcho", SIG).has_value());
    EXPECT_FALSE(registry.call(CLS, "sOther", SIG).has_value());

    registry.unregisterMethod(CLS, "sEcho", SIG);
    EXPECT_FALSE(registry.hasMethod(CLS, "sEcho", SIG));
    EXPECT_FALSE(registry.call(CLS, "sEcho", SIG, {Value("x")}).has_value());
}

TEST(PlatformRegistry, MethodMayReplaceItselfWhileRunning) {
    PlatformRegistry registry;
    registry.registerMethod(CLS, "sOnce", "()I", [&registry](const engine::ValueVector&) {
        // Replaces the callback that is still running, which must stay intact until it has
        // returned its 1. The next call finds the new one and gets 2.
        registry.registerMethod(CLS, "sOnce", "()I", [](const engine::ValueVector&) { return Value(2); });
        return Value(1);
    });
    EXPECT_EQ(registry.call(CLS, "sOnce", "()I")->asInt(), 1);
    EXPECT_EQ(registry.call(CLS, "sOnce", "()I")->asInt(), 2);
}
