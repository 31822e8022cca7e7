#pragma once

namespace engine {
class Application;
}

class ScriptDriver;
class WindowEvents;

/// Adds the commands of the program's life to `driver`:
///   `background` the program goes to the background as when its window is minimised: the
///                game writes what must outlive a kill, the frames stop (later frames run no
///                game time) and the sound pauses;
///   `foreground` it comes back as when the window is restored;
///   `crash`      the program kills itself at once, as the system kills an app: nothing more runs
///                and nothing more is written.
/// `events` (null without a window) is the window's own handling, which these go through when
/// there is one; `application` is told directly otherwise. Both outlive the driver.
void registerLifecycleScript(ScriptDriver& driver, engine::Application& application, WindowEvents* events);
