#pragma once

#include <cstdint>

namespace engine {

/// How the engine stores picture colours and how the content build may hand them over ready:
/// shared by the engine's picture reader and the content generator, so the two never differ.
struct PictureFormat {
    /// Type of the PNG chunk (private, ancillary, unsafe to copy, no data) that marks a file whose
    /// colours are already premultiplied by alpha as the engine premultiplies them, so they are
    /// taken as they are.
    static constexpr char PREMULTIPLIED_CHUNK[5] = "pmAL";

    /// A straight colour channel `c` premultiplied by alpha `a` (both 0..255), rounded to nearest.
    static constexpr uint8_t premultiply(unsigned c, unsigned a) { return static_cast<uint8_t>((c * a + 127) / 255); }
};

} // namespace engine
