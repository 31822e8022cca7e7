#pragma once

#include <string>
#include <vector>

/// The device services of the desktop behind `engine::Device`: links are recorded and, in the
/// windowed game, opened in the browser; vibration requests are recorded (a desktop cannot shake).
class DesktopDevice {
public:
    /// A device that opens links in the browser when `openLinks`, and only records them otherwise.
    explicit DesktopDevice(bool openLinks) : _openLinks(openLinks) {}

    /// Installs this device's handlers into `engine::Device`; they hold a pointer to this
    /// device, which must stay alive until `uninstall()`.
    void install();
    /// Removes the handlers from `engine::Device`.
    static void uninstall();

    /// The link of the game's rating page (a build setting).
    static const char* getRatingUrl();

    /// Every link asked for, in order.
    const std::vector<std::string>& getOpenedLinks() const { return _openedLinks; }
    /// Number of vibration requests.
    int getVibrationCount() const { return _vibrationCount; }
    /// Length of the last vibration request, seconds (0 before the first).
    float getLastVibrationSeconds() const { return _lastVibrationSeconds; }

private:
    void openURL(const std::string& url);
    void vibrate(float seconds);

    bool _openLinks;
    std::vector<std::string> _openedLinks;
    int _vibrationCount = 0;
    float _lastVibrationSeconds = 0.0f;
};
