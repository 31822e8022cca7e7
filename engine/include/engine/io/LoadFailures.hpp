#pragma once

#include <string>
#include <vector>

namespace engine {

/// The resources the engine lately could not load, and why, so that a start-up that fails can
/// name the file that was wrong. The loaders (pictures, fonts, layouts, sprite sheets, sprite
/// frames) record their failures here; only the newest `KEPT` are kept. Main thread only.
class LoadFailures {
public:
    /// Failures kept, the newest.
    static constexpr size_t KEPT = 8;

    /// Notes that `name` (a full path, or a frame name) could not be loaded because of `problem`.
    static void record(const std::string& name, const std::string& problem);
    /// The failures kept, oldest first, each as "NAME: PROBLEM".
    static const std::vector<std::string>& recent();
    /// Forgets them.
    static void clear();
};

} // namespace engine
