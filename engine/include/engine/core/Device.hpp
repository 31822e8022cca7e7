#pragma once

#include <functional>
#include <string>

namespace engine {

/// Device services the host provides: vibration and opening links. Without a handler
/// installed, both do nothing.
class Device {
public:
    /// Receives a vibration request of the given length, seconds.
    using VibrateHandler = std::function<void(float seconds)>;
    /// Receives a link to open.
    using OpenUrlHandler = std::function<void(const std::string& url)>;

    /// Installs (or, with an empty function, removes) the vibration handler.
    static void setVibrateHandler(VibrateHandler handler);
    /// Installs (or, with an empty function, removes) the link handler.
    static void setOpenUrlHandler(OpenUrlHandler handler);
    /// Asks for a vibration of `seconds`.
    static void vibrate(float seconds);
    /// Asks for `url` to be opened; false when no handler is installed.
    static bool openURL(const std::string& url);
};

} // namespace engine
