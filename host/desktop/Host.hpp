#pragma once

#include "CommandLine.hpp"

#include "engine/core/Application.hpp"
#include "engine/render/NullRenderer.hpp"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class ScriptDriver;
class Window;
class WindowEvents;

/// One run of the program: sets up the files, the sound, the renderer and the view, the platform
/// side and the game, then plays in the window, runs headless or runs a script, and takes it all
/// down again in order. A window played in without --size opens with the place and size it was
/// left with (kept in the data folder).
class Host {
public:
    /// Exit code of a run that did what it was asked.
    static constexpr int EXIT_OK = 0;
    /// Exit code of a run that could not start or whose script failed.
    static constexpr int EXIT_FAILED = 1;

    /// A run with `options` (copied); nothing is set up yet.
    explicit Host(const HostOptions& options);
    /// Takes everything down, SDL included.
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// What a program run by `runWith` does with the script driver; true when it did its work.
    using DriverBody = std::function<bool(ScriptDriver& driver, std::ostream& errors)>;

    /// Runs the program to its end; problems are written to `errors`. Returns the exit code.
    int run(std::ostream& errors);
    /// Sets up as a script run does, then hands the driver, with the first screen on show, to
    /// `body` instead of a script file (a tool driving the game in-process). Returns the exit code.
    int runWith(const DriverBody& body, std::ostream& errors);

private:
    bool setUp(std::ostream& errors);
    bool setUpFiles(std::ostream& errors);
    /// The Puzzle stages of --stage-file, when given: an existing file with stages.
    bool setUpStageFile(std::ostream& errors);
    bool setUpDisplay(std::ostream& errors);
    /// True when the window opens where it was left and its place and size are kept for the next run.
    bool keepsWindowGeometry() const;
    static std::string windowGeometryPath();
    void seedRandom() const;
    int runScript(std::ostream& errors);
    /// A driver with every command, and the first screen on show; runs `body` with it.
    int runDriver(const DriverBody& body, std::ostream& errors);
    /// One frame of a script run: shows the frame drawn before, then ticks by the fixed time.
    std::string runScriptFrame();
    void tearDown();

    HostOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowEvents> _events;
    engine::NullRenderer _nullRenderer;
    std::unique_ptr<engine::Application> _application;
    bool _framePending = false;
    bool _setUp = false;
};
