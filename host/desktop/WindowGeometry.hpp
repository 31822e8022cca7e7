#pragma once

#include <optional>
#include <string>

/// Where the game's window was and how large, kept in the data folder from one run to the next:
/// its place and size while it was neither maximised nor full screen, and whether it was either.
/// Points, in the desktop's coordinates (origin at the top-left of the first screen, y down).
struct WindowGeometry {
    /// A part of the desktop, points.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool operator==(const Area&) const = default;
    };

    /// The file in the data folder.
    static constexpr const char* FILE_NAME = "window.plist";
    /// Smallest side kept, points: a smaller one is a damaged file, not a window.
    static constexpr int MIN_SIDE = 16;
    /// Room left above the window for its title bar when it is fitted to a screen, points.
    static constexpr int TITLE_BAR_ALLOWANCE = 48;

    Area area;               ///< place and size while neither maximised nor full screen
    bool maximized = false;  ///< the window was maximised
    bool fullScreen = false; ///< the window covered its screen

    /// The geometry kept at `fullPath`; nothing when the file is missing or unreadable or its
    /// size is not that of a window.
    static std::optional<WindowGeometry> load(const std::string& fullPath);
    /// Writes the geometry to `fullPath` atomically; false when it cannot be written.
    bool save(const std::string& fullPath) const;
    /// This geometry made to fit `usable` (the usable part of a screen): shrunk, keeping its
    /// shape, when it is too large for it with room for the title bar, then moved inside it.
    WindowGeometry fittedInto(const Area& usable) const;

    /// `width` × `height` shrunk, keeping its shape, to fit `maxWidth` × `maxHeight`; unchanged when
    /// it fits or when a side is not positive.
    static void fitInside(int& width, int& height, int maxWidth, int maxHeight);

    bool operator==(const WindowGeometry&) const = default;
};
