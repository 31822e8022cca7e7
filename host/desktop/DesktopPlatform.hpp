#pragma once

#include "DesktopAnalytics.hpp"
#include "DesktopDevice.hpp"
#include "DesktopLeaderboards.hpp"
#include "DesktopLeaderboardsScreen.hpp"
#include "DesktopVideo.hpp"
#include "DesktopVideoScreen.hpp"

#include "engine/core/PlatformRegistry.hpp"

#include <string>
#include <vector>

/// How the desktop platform side is set up.
struct DesktopPlatformOptions {
    /// False with --no-video: no rewarded video is ever ready.
    bool videoAvailable = true;
    /// True in the windowed game: links open in the browser. Headless runs and tests only record them.
    bool openLinks = false;
    /// True in the windowed game: a shown video puts its countdown screen over the running scene.
    /// Headless runs leave the video pending until the script completes or closes it.
    bool showVideoScreen = false;
    /// True in the windowed game: the leaderboards, when asked for, show over the running scene.
    /// Headless and script runs only count the request.
    bool showLeaderboardsScreen = false;
    /// Folder of the leaderboards and the analytics log; empty means the engine's writable folder.
    std::string dataFolder;
};

/// The app's platform side on the desktop: the cipher, the rewarded-video stand-in, leaderboards,
/// analytics, the rating page, links and vibration, registered under the class paths, names and
/// signatures the game calls.
class DesktopPlatform {
public:
    /// Name of the leaderboards property list in the data folder.
    static constexpr const char* LEADERBOARDS_FILE_NAME = "leaderboards.plist";
    /// Name of the analytics log in the data folder.
    static constexpr const char* ANALYTICS_FILE_NAME = "analytics.log";

    /// A platform side set up by `options`, not yet registered.
    explicit DesktopPlatform(const DesktopPlatformOptions& options);
    /// Takes its video screen off the scene, if one is shown.
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// The rewarded-video stand-in.
    DesktopVideo& getVideo() { return _video; }
    /// The leaderboards.
    DesktopLeaderboards& getLeaderboards() { return _leaderboards; }
    /// The analytics log.
    DesktopAnalytics& getAnalytics() { return _analytics; }
    /// Links and vibration.
    DesktopDevice& getDevice() { return _device; }
    /// The screen of the last video shown with `showVideoScreen`, or null (it may have left the scene).
    DesktopVideoScreen* getVideoScreen() const { return _videoScreen.get(); }
    /// The leaderboards last shown with `showLeaderboardsScreen`, or null (it may have left the scene).
    DesktopLeaderboardsScreen* getLeaderboardsScreen() const { return _leaderboardsScreen.get(); }

    /// Completes the video on screen with its reward (the script's `video complete`); false when
    /// no video is on screen.
    bool completeVideo() { return _video.complete(); }
    /// Closes the video on screen without a reward (the script's `video close`); false when no
    /// video is on screen.
    bool closeVideo() { return _video.close(); }

    /// Registers every platform method and device handler; they point at this object, which
    /// must stay alive until `unregisterAll()`.
    void registerAll();
    /// Removes what `registerAll()` registered.
    void unregisterAll();

private:
    struct PlatformMethod {
        const char* classPath;
        const char* name;
        const char* signature;
        engine::PlatformRegistry::Method method;
    };
    /// Every platform method of the desktop, bound to this object.
    std::vector<PlatformMethod> platformMethods();
    bool showVideo();
    void showLeaderboards();

    DesktopVideo _video;
    DesktopLeaderboards _leaderboards;
    DesktopAnalytics _analytics;
    DesktopDevice _device;
    bool _showVideoScreen;
    bool _showLeaderboardsScreen;
    engine::RefPtr<DesktopVideoScreen> _videoScreen;
    engine::RefPtr<DesktopLeaderboardsScreen> _leaderboardsScreen;
};

/// Sets up the desktop platform side by `options` and registers it, replacing one registered
/// before. The returned object stays valid until the next call or `unregisterDesktopPlatform()`.
DesktopPlatform& registerDesktopPlatform(const DesktopPlatformOptions& options = {});
/// Removes the desktop platform side: every platform method answers "not found" again.
void unregisterDesktopPlatform();
/// The registered desktop platform side (for the script driver), or null when none is registered.
DesktopPlatform* getDesktopPlatform();
