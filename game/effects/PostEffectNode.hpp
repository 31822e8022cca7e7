#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Sprite.hpp"

#include <vector>

/// A node that draws its children through a chain of shader passes. With effects enabled, the
/// children are drawn into an off-screen texture of the node's content size, which each pass in
/// turn draws through its shader into the next texture; the last picture is drawn where the node
/// stands, through the last pass. The children are never drawn directly then, but they stay in
/// the tree: they update, run their actions and take touches as before.
///
/// The textures have as many pixels per point as the screen, so the picture is as sharp as
/// without the effect. With static drawing the chain is drawn once (again after a change of
/// size, passes or static drawing) into one more texture, which is shown from then on.
class PostEffectNode : public engine::Node {
public:
    /// The shader of each pass, in order; each state is held by reference.
    using Passes = std::vector<engine::RefPtr<engine::ProgramState>>;

    /// A node without passes, effects disabled (it draws like a plain node).
    static engine::RefPtr<PostEffectNode> create();
    /// A node drawing through `passes` once effects are enabled.
    static engine::RefPtr<PostEffectNode> create(const Passes& passes);

    /// Replaces the passes (null states are left out); the textures follow before the next draw.
    void setShaderPasses(const Passes& passes);
    /// The passes, in order.
    const Passes& getShaderPasses() const { return _passes; }
    /// True while the children are drawn through the passes.
    virtual bool getPostEffectsEnabled() const { return _enabled; }
    /// Draws the children through the passes (true) or like a plain node (false).
    virtual void setPostEffectsEnabled(bool enabled) { _enabled = enabled; }
    /// True when the chain is drawn once and its picture kept.
    virtual bool getStaticDrawing() const { return _staticDrawing; }
    /// Draws the chain once and keeps showing its picture (true), or draws it every frame.
    virtual void setStaticDrawing(bool staticDrawing);
    /// Sets the content size, points; the textures are made again at the new size.
    void setContentSize(const engine::Size& size) override;

    /// Brings the off-screen textures in line with the passes and the size: one per pass, one
    /// more with static drawing, each of the content size at the screen's pixels per point.
    void checkRenderTextures();
    /// Makes the sprites that show the textures again, each through its pass.
    void recreateRtSprites();
    /// Draws the chain through `renderer`: the children into the first texture, then each pass
    /// into the next. Does nothing without passes or children.
    void redraw(engine::Renderer& renderer);

    /// The off-screen textures, in the order they are drawn into.
    const std::vector<engine::RefPtr<engine::Texture2D>>& getRenderTargets() const { return _renderTargets; }
    /// The sprites showing the textures; the last one is what the node shows.
    const std::vector<engine::RefPtr<engine::Sprite>>& getTargetSprites() const { return _targetSprites; }

    /// Draws the chain's picture within the node's transform (see the class) when effects are enabled.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;
    /// Like a plain node with effects disabled; otherwise draws only this node (nothing when hidden).
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty) override;

private:
    PostEffectNode() = default;

    /// True when there is something to draw through the passes.
    bool hasChain() const { return !_passes.empty() && getChildrenCount() > 0; }
    /// The textures must follow the passes before the next draw; a kept picture is drawn again.
    void markTexturesDirty();
    /// Size in pixels of every texture: the content size at the screen's pixels per point.
    engine::Size texturePixels() const;

    bool _enabled = false;
    bool _staticDrawing = false;
    Passes _passes;
    bool _texturesDirty = true;
    bool _sizeChanged = false;
    std::vector<engine::RefPtr<engine::Texture2D>> _renderTargets;
    std::vector<engine::RefPtr<engine::Sprite>> _targetSprites;
    bool _redrawOnce = true;
    engine::Vec2 _pixelsPerPoint{1.0f, 1.0f}; // of the screen the textures were made for
};
