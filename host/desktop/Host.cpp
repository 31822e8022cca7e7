#include "Host.hpp"

#include "modes/puzzle/Map.hpp"

#include "AppLaunch.hpp"
#include "DesktopPlatform.hpp"
#include "FrameLoop.hpp"
#include "LifecycleScript.hpp"
#include "ScriptDriver.hpp"
#include "ScriptExtensions.hpp"
#include "Screenshot.hpp"
#include "Window.hpp"
#include "WindowEvents.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/MixerAudio.hpp"
#include "engine/base/Random.hpp"
#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/LoadFailures.hpp"

#include <SDL.h>

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>

Host::Host(const HostOptions& options) : _options(options) {}

Host::~Host() {
    tearDown();
    SDL_Quit();
}

int Host::run(std::ostream& errors) {
    if (!setUp(errors)) return EXIT_FAILED;
    if (!_options.scriptPath.empty()) return runScript(errors);
    // Without a script there is a window: the command line refuses --headless alone.
    assert(_window && "a run without a script has a window");
    if (!_window) return EXIT_FAILED;
    std::optional<float> interval;
    if (_options.fps) interval = _options.frameTime();
    FrameLoop::runLive(*_window, *_events, interval);
    return EXIT_OK;
}

bool Host::setUp(std::ostream& errors) {
    _setUp = true;
    seedRandom();
    if (!setUpFiles(errors) || !setUpDisplay(errors)) return false;

    // Without a sound device the game goes on silent.
    if (_options.display != HostOptions::Display::HEADLESS) engine::MixerAudio::install();

    DesktopPlatformOptions platform;
    platform.videoAvailable = _options.videoAvailable;
    platform.openLinks = _options.display == HostOptions::Display::WINDOW && _options.scriptPath.empty();
    // A player watches the video's countdown and reads the leaderboards; a script decides when a
    // video ends, and only counts the leaderboards asked for (unless --leaderboards-view).
    platform.showVideoScreen = !_options.fixedFrameTime();
    platform.showLeaderboardsScreen = !_options.fixedFrameTime() || _options.leaderboardsView;
    registerDesktopPlatform(platform);

    if (auto start = _options.deviceClockStart()) engine::DeviceClock::startAt(static_cast<double>(*start));
    _application = createGameApplication(LaunchOptions::of(_options));
    if (_window) _events = std::make_unique<WindowEvents>(*_window, *_application);
    engine::LoadFailures::clear();
    if (!_application->applicationDidFinishLaunching()) {
        errors << "orbolo: the game could not start\n";
        // The files that would not load are what was wrong.
        for (const std::string& failure : engine::LoadFailures::recent()) errors << "orbolo: " << failure << "\n";
        return false;
    }
    return true;
}

void Host::seedRandom() const {
    // Runs on a fixed frame time replay exactly; a player gets a new game each time.
    if (_options.seed) {
        engine::setRandomSeed(*_options.seed);
    } else if (!_options.fixedFrameTime()) {
        std::random_device device;
        engine::setRandomSeed((static_cast<uint64_t>(device()) << 32) ^ device());
    }
}

bool Host::setUpFiles(std::ostream& errors) {
    std::error_code error;
    if (!std::filesystem::is_directory(_options.assetsDir, error)) {
        errors << "orbolo: the resource root \"" << _options.assetsDir
               << "\" is not a folder (build the game, or pass --assets DIR)\n";
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(_options.assetsDir);
    if (!_options.dataDir.empty() && !files->setWritablePath(_options.dataDir)) {
        errors << "orbolo: cannot create the data folder \"" << _options.dataDir << "\"\n";
        return false;
    }
    return setUpStageFile(errors);
}

bool Host::setUpStageFile(std::ostream& errors) {
    if (_options.stageFile.empty()) return true;
    // The engine reads a relative path from the resource root; the player meant the working folder.
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(_options.stageFile, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        errors << "orbolo: the stage file \"" << _options.stageFile << "\" is not a file\n";
        return false;
    }
    orbix::Map::setStageFile(path.string());
    if (orbix::Map::stageCount() == 0) {
        errors << "orbolo: the stage file \"" << _options.stageFile
               << "\" holds no stages (its count or offset table is damaged)\n";
        return false;
    }
    return true;
}

bool Host::setUpDisplay(std::ostream& errors) {
    engine::Director* director = engine::Director::getInstance();
    if (_options.display == HostOptions::Display::HEADLESS) {
        director->setVisibleSize(engine::Size(static_cast<float>(_options.width), static_cast<float>(_options.height)));
        director->setRenderer(&_nullRenderer);
        return true;
    }
    // The offscreen driver draws with EGL and needs no display; a driver chosen by the caller wins.
    if (_options.display == HostOptions::Display::OFFSCREEN) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    Window::Options window;
    window.width = _options.width;
    window.height = _options.height;
    window.hidden = _options.display == HostOptions::Display::OFFSCREEN;
    window.fitToDisplay = !window.hidden && !_options.sizeChosen;
    if (keepsWindowGeometry()) window.geometry = WindowGeometry::load(windowGeometryPath());
    std::string error;
    _window = Window::create(window, error);
    if (!_window) {
        errors << "orbolo: cannot open a window: " << error << "\n";
        if (_options.display == HostOptions::Display::WINDOW) {
            errors << "orbolo: without a display, run with --offscreen or --headless\n";
        }
        return false;
    }
    // The view keeps the shape asked for, whatever the shape of the window it opens in.
    const engine::Size design(static_cast<float>(_options.width), static_cast<float>(_options.height));
    director->setVisibleSize(Window::viewSizeFor(design, _window->getSize()));
    director->setRenderer(&_window->getRenderer());
    return true;
}

bool Host::keepsWindowGeometry() const {
    // A size asked for is kept exactly, and scripted runs are the same on every machine.
    return _options.display == HostOptions::Display::WINDOW && !_options.sizeChosen &&
           _options.scriptPath.empty();
}

std::string Host::windowGeometryPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + WindowGeometry::FILE_NAME;
}

int Host::runScript(std::ostream& errors) {
    return runDriver([this](ScriptDriver& driver, std::ostream& out) { return driver.runFile(_options.scriptPath, out); },
                     errors);
}

int Host::runWith(const DriverBody& body, std::ostream& errors) {
    if (!setUp(errors)) return EXIT_FAILED;
    return runDriver(body, errors);
}

int Host::runDriver(const DriverBody& body, std::ostream& errors) {
    ScriptDriver driver(_options.frameTime(), [this] { return runScriptFrame(); });
    if (_window) {
        driver.setScreenshotTaker([this](const std::string& path) { return saveScreenshot(_window->getRenderer(), path); });
    }
    registerScriptExtensions(driver);
    registerLifecycleScript(driver, *_application, _events.get());
    // The driver starts with the first screen on show.
    if (std::string error = runScriptFrame(); !error.empty()) {
        errors << _options.scriptPath << ": " << error << "\n";
        return EXIT_FAILED;
    }
    return body(driver, errors) ? EXIT_OK : EXIT_FAILED;
}

std::string Host::runScriptFrame() {
    if (_window) {
        if (!_events->pumpWithoutInput()) return "the window was closed";
        // Shown one frame late, so that a screenshot still finds the last frame in the back buffer.
        if (_framePending) _window->present();
    }
    engine::Director::getInstance()->tick(_options.frameTime());
    _framePending = _window != nullptr;
    return {};
}

void Host::tearDown() {
    if (!_setUp) return;
    _setUp = false;
    // Scenes leave while the sound, the platform side and the GL context still exist.
    engine::Director::getInstance()->reset();
    _events.reset();
    _application.reset();
    engine::AudioEngine::setInstance(nullptr);
    unregisterDesktopPlatform();
    if (_window && keepsWindowGeometry()) _window->getGeometry().save(windowGeometryPath());
    _window.reset();
    engine::DeviceClock::useSystemClock();
}
