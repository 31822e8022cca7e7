#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"

#include <string>

namespace engine {

/// A rectangle of a texture that a sprite shows: one picture of a sprite sheet, or a whole file.
class SpriteFrame : public Ref {
public:
    /// The frame `rect` (pixels, origin top-left of the texture) of `texture` (held by reference);
    /// null when the texture is null or the rectangle is empty. The rectangle is limited to the texture.
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect);
    /// The frame `rect` of the picture file `filename` (through the texture cache); null when
    /// the picture is missing.
    static RefPtr<SpriteFrame> create(const std::string& filename, const Rect& rect);

    /// The texture; never null.
    Texture2D* getTexture() const { return _texture.get(); }
    /// The rectangle in the texture, pixels, origin top-left.
    const Rect& getRect() const { return _rect; }
    /// Size of the picture, design units (the rectangle's size: frames are neither trimmed nor rotated).
    Size getOriginalSize() const { return _rect.size; }

private:
    SpriteFrame(RefPtr<Texture2D> texture, const Rect& rect) : _texture(std::move(texture)), _rect(rect) {}

    RefPtr<Texture2D> _texture;
    Rect _rect;
};

} // namespace engine
