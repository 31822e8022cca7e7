#pragma once

#include <cstdint>

namespace engine {

/// Blend factors, with the values the GL back end hands to the GPU unchanged.
enum class BlendFactor : uint32_t {
    ZERO = 0,
    ONE = 1,
    SRC_COLOR = 0x0300,
    ONE_MINUS_SRC_COLOR = 0x0301,
    SRC_ALPHA = 0x0302,
    ONE_MINUS_SRC_ALPHA = 0x0303,
    DST_ALPHA = 0x0304,
    ONE_MINUS_DST_ALPHA = 0x0305,
    DST_COLOR = 0x0306,
    ONE_MINUS_DST_COLOR = 0x0307,
};

/// How a drawn colour is combined with the colour already on the target:
/// result = source × `src` + destination × `dst`.
struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc&) const = default;

    /// Normal blending of premultiplied colours (every texture we load is premultiplied).
    static const BlendFunc ALPHA_PREMULTIPLIED;
    /// Normal blending of straight (not premultiplied) colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    /// Adds the drawn colour, weighted by its alpha (glows, sparks).
    static const BlendFunc ADDITIVE;
    /// Replaces the destination.
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};

} // namespace engine
