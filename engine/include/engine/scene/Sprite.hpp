#pragma once

#include "engine/actions/FrameDisplay.hpp"
#include "engine/render/BlendFunc.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/Vertex.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/SpriteFrame.hpp"

#include <string>

namespace engine {

/// A node that shows a rectangle of a texture: a picture file, a sprite-sheet frame or an
/// off-screen texture. Its content size is the rectangle's size (or what `setContentSize` sets:
/// the picture is stretched over it); anchored at its centre. It is drawn tinted by its displayed
/// colour and opacity (premultiplied), with its blend function (normal premultiplied alpha by
/// default) and, when set, its own shader program state.
class Sprite : public Node, public FrameDisplay {
public:
    /// An empty sprite: no texture, size 0 × 0; draws nothing until given a picture.
    static RefPtr<Sprite> create();
    /// A sprite of `filename`: a loaded sprite frame of that name if there is one, else the picture
    /// file (resource-relative, through the texture cache). Null when neither exists.
    static RefPtr<Sprite> create(const std::string& filename);
    /// A sprite of the rectangle `rect` (pixels, origin top-left) of the picture file `filename`;
    /// null when the picture is missing.
    static RefPtr<Sprite> create(const std::string& filename, const Rect& rect);
    /// A sprite of the whole `texture` (held by reference); null when it is null.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture);
    /// A sprite of `rect` (pixels, origin top-left) of `texture`; null when it is null.
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture2D> texture, const Rect& rect);
    /// A sprite showing `frame` (held by reference); null when it is null.
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    /// A sprite showing the cached sprite frame `name`; null when no frame has that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    /// Shows the whole picture of `filename` (as `create(filename)` finds it); does nothing when
    /// it cannot be found.
    void setTexture(const std::string& filename);
    /// Shows the whole of `texture` (held by reference; null shows nothing).
    void setTexture(Texture2D* texture);
    /// The texture shown, or null.
    Texture2D* getTexture() const { return _texture.get(); }
    /// Shows the rectangle `rect` of the texture (pixels, origin top-left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// The rectangle of the texture shown, pixels, origin top-left.
    const Rect& getTextureRect() const { return _rect; }

    /// Shows `frame` (held by reference; null shows nothing); the content size becomes the frame's.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached sprite frame `name`; does nothing when there is none of that name.
    void setSpriteFrame(const std::string& name);
    /// The frame shown (null when the picture was not set from a frame).
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    /// Shows `frame` (what frame animations call).
    void setDisplayFrame(SpriteFrame* frame) override { setSpriteFrame(frame); }
    /// The frame shown.
    SpriteFrame* getDisplayFrame() const override { return getSpriteFrame(); }

    /// Mirrors the picture left to right (the node's size and anchor stay).
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    /// True when mirrored left to right.
    bool isFlippedX() const { return _flippedX; }
    /// Mirrors the picture top to bottom.
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    /// True when mirrored top to bottom.
    bool isFlippedY() const { return _flippedY; }

    /// Sets how the sprite is combined with what is behind it.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    /// The blend function.
    const BlendFunc& getBlendFunc() const { return _blend; }
    /// Draws through `state` (held by reference; null: the default program).
    void setProgramState(ProgramState* state) { _programState = state; }
    /// The program state, or null.
    ProgramState* getProgramState() const { return _programState.get(); }

    /// The four corners as they would be drawn now under `nodeToWorld`.
    Quad makeQuad(const AffineTransform& nodeToWorld) const;
    /// Draws the picture over the content rectangle.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _frame;
    RefPtr<ProgramState> _programState;
    Rect _rect;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
