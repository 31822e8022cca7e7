/*
 * Connects the calls the game makes to its platform with the desktop services. One table lists
 * each method with its class path, name, signature and handler; registering and unregistering both
 * walk that table, so they cover the same entries. Most handlers capture the platform object and
 * forward to its video, leaderboards or analytics member, while the cipher entries are static
 * functions. A single owner holds the registered platform, and the handlers must be replaced or
 * removed before that object is freed.
 */
#include "DesktopPlatform.hpp"

#include "DesktopCipher.hpp"

#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/IronSourceHelper.hpp"
#include "platform/UtilityHelper.hpp"
#include "profile/CryptoUtils.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/PlatformRegistry.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Scene.hpp"

#include <memory>

namespace {

using engine::Value;
using engine::ValueVector;

// JNI notation: J is a 64-bit integer, Ljava/lang/String; a string, V no result. The score
// therefore comes before the leaderboard id.
const char* const SUBMIT_SCORE_SIGNATURE = "(JLjava/lang/String;)V";
const char* const SEND_EVENT_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";
const char* const SEND_SCREEN_VIEW_SIGNATURE = "(Ljava/lang/String;)V";

std::string dataFolderOf(const DesktopPlatformOptions& options) {
    std::string folder = options.dataFolder.empty() ? engine::FileUtils::getInstance()->getWritablePath()
                                                    : options.dataFolder;
    // File names are appended directly, so "/data/run" has to become "/data/run/" first; an empty
    // folder stays empty instead of turning into the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The one owning slot, created on first use and empty until a platform is registered.
std::unique_ptr<DesktopPlatform>& registeredPlatform() {
    static std::unique_ptr<DesktopPlatform> platform;
    return platform;
}

} // namespace

DesktopPlatform::DesktopPlatform(const DesktopPlatformOptions& options)
    : _video(options.videoAvailable),
      _leaderboards(dataFolderOf(options) + LEADERBOARDS_FILE_NAME),
      _analytics(dataFolderOf(options) + ANALYTICS_FILE_NAME),
      _device(options.openLinks),
      _showVideoScreen(options.showVideoScreen),
      _showLeaderboardsScreen(options.showLeaderboardsScreen) {}

DesktopPlatform::~DesktopPlatform() {
    // The scene may keep the video screen alive longer than this object, yet that screen was given
    // a pointer to `_video`, so it has to leave first. A screen without a parent has already gone.
    if (_videoScreen && _videoScreen->getParent()) _videoScreen->removeFromParent();
    if (_leaderboardsScreen && _leaderboardsScreen->getParent()) _leaderboardsScreen->removeFromParent();
}

// With no scene running, the video stays pending until completed or closed by the host.
bool DesktopPlatform::showVideo() {
    // On refusal `_video` has already told the game through its failure entry point, so nothing
    // more is reported here.
    if (!_video.show()) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!_showVideoScreen || !scene) return true;
    _videoScreen = DesktopVideoScreen::create(&_video);
    // If the screen could not be created, the video still counts as shown and stays pending.
    if (_videoScreen) scene->addChild(_videoScreen, DesktopVideoScreen::Z_ORDER);
    return true;
}

// One view at a time: asking again while it is shown brings up a fresh one in its place.
void DesktopPlatform::showLeaderboards() {
    // Counted before the checks, so a request is recorded even when nothing can be displayed.
    _leaderboards.show();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!_showLeaderboardsScreen || !scene) return;
    // The old view must leave before the pointer is overwritten; otherwise it would stay on the
    // scene with nothing here referring to it.
    if (_leaderboardsScreen && _leaderboardsScreen->getParent()) _leaderboardsScreen->leave();
    _leaderboardsScreen = DesktopLeaderboardsScreen::create(_leaderboards);
    if (_leaderboardsScreen) scene->addChild(_leaderboardsScreen, DesktopLeaderboardsScreen::Z_ORDER);
}

// Calls with the wrong number of arguments are ignored, as a platform method of another
// signature would never have been found.
std::vector<DesktopPlatform::PlatformMethod> DesktopPlatform::platformMethods() {
    return {
        {IronSourceHelper::CLASS_PATH, "sIsRewardedVideoReady", "()Z",
         [this](const ValueVector&) { return Value(_video.isReady()); }},
        {IronSourceHelper::CLASS_PATH, "sShowRewardedVideoAd", "()Z",
         [this](const ValueVector&) { return Value(showVideo()); }},
        {GameServicesHelper::CLASS_PATH, "sSubmitScore", SUBMIT_SCORE_SIGNATURE,
         [this](const ValueVector& args) {
             // The arguments arrive as score, then id, the reverse of what `submitScore` takes.
             if (args.size() == 2) _leaderboards.submitScore(args[1].asString(), args[0].asInt64());
             return Value();
         }},
        {GameServicesHelper::CLASS_PATH, "sShowLeaderboards", "()V",
         [this](const ValueVector&) {
             showLeaderboards();
             return Value();
         }},
        {GoogleAnalyticsHelper::CLASS_PATH, "sSendEvent", SEND_EVENT_SIGNATURE,
         [this](const ValueVector& args) {
             if (args.size() == 4) {
                 _analytics.sendEvent(args[0].asString(), args[1].asString(), args[2].asString(), args[3].asInt64());
             }
             return Value();
         }},
        {GoogleAnalyticsHelper::CLASS_PATH, "sSendScreenView", SEND_SCREEN_VIEW_SIGNATURE,
         [this](const ValueVector& args) {
             if (args.size() == 1) _analytics.sendScreenView(args[0].asString());
             return Value();
         }},
        {UtilityHelper::CLASS_PATH, "sRateUs", "()V",
         [](const ValueVector&) {
             // Goes through the engine instead of calling `_device`, so the rating link passes the
             // installed handler and is recorded like other links.
             engine::Device::openURL(DesktopDevice::getRatingUrl());
             return Value();
         }},
        {CryptoUtils::CLASS_PATH, "sEncryptECB128", CryptoUtils::SIGNATURE, &DesktopCipher::encryptMethod},
        {CryptoUtils::CLASS_PATH, "sDecryptECB128", CryptoUtils::SIGNATURE, &DesktopCipher::decryptMethod},
    };
}

void DesktopPlatform::registerAll() {
    auto& registry = engine::PlatformRegistry::getInstance();
    // The reference is not const because each handler is moved out of the temporary table, which
    // lives until the loop ends.
    for (PlatformMethod& entry : platformMethods()) {
        registry.registerMethod(entry.classPath, entry.name, entry.signature, std::move(entry.method));
    }
    _device.install();
}

void DesktopPlatform::unregisterAll() {
    auto& registry = engine::PlatformRegistry::getInstance();
    // The table is built again just for its keys; the handlers in this copy are never called.
    for (const PlatformMethod& entry : platformMethods()) {
        registry.unregisterMethod(entry.classPath, entry.name, entry.signature);
    }
    DesktopDevice::uninstall();
}

DesktopPlatform& registerDesktopPlatform(const DesktopPlatformOptions& options) {
    // The new platform registers while the old one still exists, so no handler points at a freed
    // object in between. The destructor does not unregister anything, so freeing the old platform
    // leaves the new handlers in place.
    auto platform = std::make_unique<DesktopPlatform>(options);
    platform->registerAll();
    // The old platform is freed only after everything points at the new one.
    registeredPlatform() = std::move(platform);
    return *registeredPlatform();
}

void unregisterDesktopPlatform() {
    auto& platform = registeredPlatform();
    // A second call, or one without any registration, does nothing.
    if (!platform) return;
    // The handlers hold a pointer to the platform, so they have to go before it is freed.
    platform->unregisterAll();
    platform.reset();
}

DesktopPlatform* getDesktopPlatform() {
    return registeredPlatform().get();
}
