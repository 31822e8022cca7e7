/*
 * Tests the thin wrappers between game code and the platform by putting recorders into
 * PlatformRegistry in place of real platform methods. A wrapper looks its method up by class path,
 * name and signature, so a recorder sees the arguments and its answer flows back to the caller.
 * One table of cases serves both the test with recorders and the test with nothing usable
 * registered. Vibration and links take another way, through handlers on engine::Device. The
 * registry and the handlers outlive a test, so the fixture clears them.
 */
#include "platform/FirebaseHelper.hpp"
#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/IronSourceHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "platform/UtilityHelper.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/PlatformRegistry.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::PlatformRegistry;
using engine::Value;
using engine::ValueVector;

namespace {

// JNI notation for three strings and a 64-bit integer (J), returning nothing (V).
const char* STRING4_VOID = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";

// One recorded call: the key its recorder was registered under, and the arguments it received.
struct PlatformCall {
    std::string classPath, name, signature;
    ValueVector args;
};

// Every method of the platform table, registered to record its calls and answer `answer`.
struct MethodKey {
    const char* classPath;
    const char* name;
    const char* signature;
};
// wrapperCases() refers to these entries by index, so a new one belongs at the end, or the indexes
// there have to change with it.
const MethodKey PLATFORM_METHODS[] = {
    {"com/zyqo/ads/IronSourceHelper", "sIsRewardedVideoReady", "()Z"},
    {"com/zyqo/ads/IronSourceHelper", "sShowRewardedVideoAd", "()Z"},
    {"com/zyqo/plugin/GameServiceHelper", "sSubmitScore", "(JLjava/lang/String;)V"},
    {"com/zyqo/plugin/GameServiceHelper", "sShowLeaderboards", "()V"},
    {"com/zyqo/plugin/GoogleAnalyticsHelper", "sSendEvent", STRING4_VOID},
    {"com/zyqo/plugin/GoogleAnalyticsHelper", "sSendScreenView", "(Ljava/lang/String;)V"},
    {"com/zyqo/plugin/UtilityHelper", "sRateUs", "()V"},
};

class PlatformWrappers : public testing::Test {
protected:
    // The registry is one shared instance, so methods left from elsewhere could answer in place of
    // the recorders.
    void SetUp() override { PlatformRegistry::getInstance().clear(); }
    void TearDown() override {
        // The recorders hold a pointer to this fixture and the device handlers may refer to a
        // test's local variables. Both have to go before those objects do.
        PlatformRegistry::getInstance().clear();
        engine::Device::setVibrateHandler({});
        engine::Device::setOpenUrlHandler({});
    }

    // Registers a recorder under each key of the table, all giving the same answer. Calling it
    // again replaces the earlier recorders, which is how a test changes the answer halfway.
    void registerRecorders(Value answer) {
        for (const MethodKey& key : PLATFORM_METHODS) {
            PlatformCall call{key.classPath, key.name, key.signature, {}};
            // The recorder owns copies of `call` and `answer`, as the loop's variables are gone
            // when it runs. It is mutable because it fills in the arguments of its own copy before
            // storing it.
            PlatformRegistry::getInstance().registerMethod(key.classPath, key.name, key.signature,
                                                           [this, call, answer](const ValueVector& args) mutable {
                                                               call.args = args;
                                                               _calls.push_back(call);
                                                               return answer;
                                                           });
        }
    }

    std::vector<PlatformCall> _calls;
};

// `invoke` makes the call from the game's side. The other two members say which platform method
// must be reached and with what, and matter only when recorders are in place.
struct WrapperCase {
    const char* what;
    std::function<void()> invoke;
    MethodKey expected;
    ValueVector expectedArgs;
};

// Argument order is part of what is tested: submitHighScore() takes the leaderboard first, but its
// platform method takes the score first. The score of 4200000000 does not fit a signed 32-bit
// integer, so a narrowing on the way would show. The two currency events share the method of
// sendEvent(), with the event's name as first argument and the amount as last.
std::vector<WrapperCase> wrapperCases() {
    return {
        {"video ready", [] { RewardedVideoAdsManager::getInstance()->isVideoAdReady(); },
         PLATFORM_METHODS[0], {}},
        {"show video", [] { RewardedVideoAdsManager::getInstance()->showVideoAd(); }, PLATFORM_METHODS[1], {}},
        {"submit score", [] { GameServicesHelper::submitHighScore("classic_level", 4200000000LL); },
         PLATFORM_METHODS[2], {Value(4200000000LL), Value("classic_level")}},
        {"leaderboards", [] { GameServicesHelper::showLeaderboards(); }, PLATFORM_METHODS[3], {}},
        {"event", [] { GoogleAnalyticsHelper::sendEvent("shop scene", "button", "buy", 1); }, PLATFORM_METHODS[4],
         {Value("shop scene"), Value("button"), Value("buy"), Value(1LL)}},
        {"screen view", [] { GoogleAnalyticsHelper::sendScreenView("MenuScene"); }, PLATFORM_METHODS[5],
         {Value("MenuScene")}},
        {"earn", [] { GoogleAnalyticsHelper::logEarnVirtualCurrencyEvent("rewarded video", 21, "coins"); },
         PLATFORM_METHODS[4], {Value("earn_virtual_currency"), Value("rewarded video"), Value("coins"), Value(21LL)}},
        {"spend", [] { GoogleAnalyticsHelper::logSpendVirtualCurrencyEvent("power-up hammer", 60, "coins"); },
         PLATFORM_METHODS[4],
         {Value("spend_virtual_currency"), Value("power-up hammer"), Value("coins"), Value(60LL)}},
        {"rate", [] { UtilityHelper::rateUs(); }, PLATFORM_METHODS[6], {}},
    };
}

} // namespace

TEST_F(PlatformWrappers, EachWrapperCallsItsMethodOnceWithItsArguments) {
    registerRecorders(Value(true));
    for (const WrapperCase& c : wrapperCases()) {
        SCOPED_TRACE(c.what);
        _calls.clear();
        c.invoke();
        // Has to stop the test on failure, since the lines below read the first recorded call.
        ASSERT_EQ(_calls.size(), 1u);
        EXPECT_EQ(_calls[0].classPath, c.expected.classPath);
        EXPECT_EQ(_calls[0].name, c.expected.name);
        EXPECT_EQ(_calls[0].signature, c.expected.signature);
        EXPECT_EQ(_calls[0].args, c.expectedArgs);
    }
}

// Asks both through the manager and through the helper, with a platform that says yes, then no,
// then nothing.
TEST_F(PlatformWrappers, VideoQueriesFollowThePlatformAnswer) {
    registerRecorders(Value(true));
    EXPECT_TRUE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    EXPECT_TRUE(IronSourceHelper::showRewardedVideo());

    registerRecorders(Value(false));
    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    EXPECT_FALSE(IronSourceHelper::showRewardedVideo());

    // A method that answers nothing is no answer of "ready".
    registerRecorders(Value());
    EXPECT_FALSE(IronSourceHelper::isRewardedVideoReady());
}

// The answer changes as soon as the method is registered or removed, so a wrapper may not remember
// an earlier lookup or result.
TEST_F(PlatformWrappers, LooksTheMethodUpAtEveryCall) {
    EXPECT_FALSE(IronSourceHelper::isRewardedVideoReady());
    registerRecorders(Value(true));
    EXPECT_TRUE(IronSourceHelper::isRewardedVideoReady());
    PlatformRegistry::getInstance().unregisterMethod(IronSourceHelper::CLASS_PATH, "sIsRewardedVideoReady", "()Z");
    EXPECT_FALSE(IronSourceHelper::isRewardedVideoReady());
}

// Platform methods may be absent, and game code calls the wrappers without asking first.
TEST_F(PlatformWrappers, WithNothingRegisteredEveryCallIsANoOpOrFalse) {
    // A method under a near-miss signature is not the method.
    PlatformRegistry::getInstance().registerMethod(IronSourceHelper::CLASS_PATH, "sIsRewardedVideoReady", "()V",
                                                   [](const ValueVector&) { return Value(true); });
    // Only `invoke` is used here. With no recorder there is nothing to compare, and getting
    // through the calls is the test.
    for (const WrapperCase& c : wrapperCases()) {
        SCOPED_TRACE(c.what);
        c.invoke();
    }
    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    EXPECT_FALSE(IronSourceHelper::showRewardedVideo());
    UtilityHelper::vibrate();
    EXPECT_FALSE(UtilityHelper::openSocialPage());
    FirebaseHelper::logEarnVirtualCurrencyEvent(200, "coins");
    FirebaseHelper::logSpendVirtualCurrencyEvent("power-up quake", 80, "coins");
    // No reward receiver is set in this test, so these calls from the platform's side have nobody
    // to tell and must simply return.
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(1);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    Java_com_zyqo_ads_IronSourceHelper_nativeOnFailedToShowAds();
}

TEST_F(PlatformWrappers, VibrationAndSocialPageGoThroughTheDevice) {
    std::vector<float> vibrations;
    std::vector<std::string> links;
    engine::Device::setVibrateHandler([&](float seconds) { vibrations.push_back(seconds); });
    engine::Device::setOpenUrlHandler([&](const std::string& url) { links.push_back(url); });

    UtilityHelper::vibrate();
    EXPECT_TRUE(UtilityHelper::openSocialPage());

    // The exact comparison of floats works because the handler receives the same constant
    // unchanged, with no arithmetic in between.
    EXPECT_EQ(vibrations, std::vector<float>{0.4f});
    ASSERT_EQ(links.size(), 1u);
    EXPECT_FALSE(links[0].empty());
}

TEST(UtilityHelperLinks, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {{"https://example.org/orbolo", true}, {"http://example.org", true},
                          {"https://", false},                   {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},       {"; rm -rf ~", false},
                          {"", false},                          {" https://example.org", false},
                          {"HTTPS://example.org", false}};
    for (const Case& c : cases) EXPECT_EQ(UtilityHelper::isWebLink(c.url), c.web) << c.url;
}
