#pragma once

#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

namespace engine {

class Renderer;

/// An off-screen picture of a fixed size that nodes are drawn into: `begin` (or
/// `beginWithClear`), visit the nodes (positions in the texture's pixels, origin bottom-left),
/// `end`. Its sprite shows the picture, flipped vertically because off-screen pictures are
/// stored upside down; the sprite is this node's child, so the node draws it where it stands.
/// With the null renderer nothing is drawn, but the sizes hold.
class RenderTexture : public Node {
public:
    /// A transparent picture of `width` × `height` pixels (design units); null when a side is not positive.
    static RefPtr<RenderTexture> create(int width, int height);

    /// Starts drawing into the picture through `renderer` (which must outlive the matching `end`),
    /// keeping what it holds.
    void begin(Renderer& renderer);
    /// Starts drawing into the picture, first cleared to (`r`, `g`, `b`, `a`), each 0..1.
    void beginWithClear(Renderer& renderer, float r, float g, float b, float a);
    /// Ends drawing into the picture; the renderer goes back to its previous target.
    void end();
    /// Clears the picture to (`r`, `g`, `b`, `a`) now.
    void clear(Renderer& renderer, float r, float g, float b, float a);

    /// The texture drawn into.
    Texture2D* getTexture() const { return _texture.get(); }
    /// The sprite that shows the picture (flipped vertically, anchored at its bottom-left corner).
    Sprite* getSprite() const { return _sprite.get(); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    Renderer* _renderer = nullptr; // between begin and end
};

} // namespace engine
