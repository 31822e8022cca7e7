/*
 * Renders the children off-screen and hands the picture from texture to texture through a list of
 * shaders. The setters and a change of screen density just set flags; textures and sprites are
 * rebuilt at the next redraw. With effects enabled, visit leads to draw, which calls redraw when a
 * fresh picture is needed and then shows the last sprite. Textures, sprites and passes are matched
 * by index: sprite i shows texture i through pass i.
 */
#include "effects/PostEffectNode.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

using engine::AffineTransform;
using engine::RefPtr;

namespace {

/// What every texture is cleared to before it is drawn into: transparent black.
const engine::Color4F CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

// Rounds to the nearest pixel: 10.3 points at 2 pixels per point are 20.6, which gives 21.
int pixelsOf(float points, float pixelsPerPoint) {
    return static_cast<int>(std::lround(points * pixelsPerPoint));
}

} // namespace

RefPtr<PostEffectNode> PostEffectNode::create() { return RefPtr<PostEffectNode>(new PostEffectNode()); }

RefPtr<PostEffectNode> PostEffectNode::create(const Passes& passes) {
    RefPtr<PostEffectNode> node = create();
    node->setShaderPasses(passes);
    return node;
}

void PostEffectNode::setShaderPasses(const Passes& passes) {
    _passes.clear();
    std::copy_if(passes.begin(), passes.end(), std::back_inserter(_passes), [](const auto& pass) { return pass; });
    markTexturesDirty();
}

void PostEffectNode::setStaticDrawing(bool staticDrawing) {
    _staticDrawing = staticDrawing;
    markTexturesDirty();
}

void PostEffectNode::setContentSize(const engine::Size& size) {
    // Setting the same size again must not discard the textures or a picture kept by static
    // drawing.
    if (size == getContentSize()) return;
    Node::setContentSize(size);
    _sizeChanged = true;
    markTexturesDirty();
}

// The first flag makes redraw rebuild the textures; the second lets a static node through the test
// in draw once more.
void PostEffectNode::markTexturesDirty() {
    _texturesDirty = true;
    _redrawOnce = true;
}

engine::Size PostEffectNode::texturePixels() const {
    const engine::Size& size = getContentSize();
    return {static_cast<float>(pixelsOf(size.width, _pixelsPerPoint.x)),
            static_cast<float>(pixelsOf(size.height, _pixelsPerPoint.y))};
}

void PostEffectNode::checkRenderTextures() {
    // Textures of an old size cannot be reused, so all are dropped. A change of passes alone keeps
    // those that fit and trims or extends the list at its end.
    if (_sizeChanged) {
        _renderTargets.clear();
        _sizeChanged = false;
    }
    // Two passes need two textures, or three with static drawing, where the extra one holds the
    // finished picture.
    const size_t needed = _passes.size() + (_staticDrawing ? 1 : 0);
    if (_renderTargets.size() > needed) _renderTargets.resize(needed);
    const engine::Size pixels = texturePixels();
    while (_renderTargets.size() < needed) {
        RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createEmpty(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        if (!texture) break; // an empty node has nothing to draw into
        texture->setAntiAliasTexParameters();
        _renderTargets.push_back(texture);
    }
    // Every change of passes, count or size is followed here: sprites of the old passes would keep
    // drawing with the old shaders.
    recreateRtSprites();
}

void PostEffectNode::recreateRtSprites() {
    _targetSprites.clear();
    for (size_t i = 0; i < _renderTargets.size(); ++i) {
        RefPtr<engine::Sprite> sprite = engine::Sprite::createWithTexture(_renderTargets[i]);
        sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        sprite->setFlippedY(true); // off-screen pictures are stored upside down
        // The extra texture of static drawing has no pass at its index; its picture has already
        // been through the whole chain and is shown plainly.
        if (i < _passes.size()) sprite->setProgramState(_passes[i].get());
        _targetSprites.push_back(sprite);
    }
}

void PostEffectNode::redraw(engine::Renderer& renderer) {
    if (!hasChain()) return;
    if (_texturesDirty) {
        checkRenderTextures();
        _texturesDirty = false;
    }
    // A node too small for a texture leaves here, before its size is used as a divisor.
    if (_renderTargets.empty()) return;
    const engine::Size& size = getContentSize();
    const engine::Size pixels = texturePixels();
    // The scale comes from the rounded pixel size, so the children fill the texture exactly: 33
    // points at 1.5 become 50 pixels and are scaled by 50/33.
    const AffineTransform toPixels = AffineTransform::scaling(pixels.width / size.width, pixels.height / size.height);
    renderer.pushRenderTarget(_renderTargets.front().get(), CLEAR);
    for (const RefPtr<engine::Node>& child : getChildren()) child->visit(renderer, toPixels, true);
    renderer.popRenderTarget();
    // With three textures, sprite 0 draws into texture 1 and sprite 1 into texture 2. The last
    // sprite is left for draw to put on screen.
    for (size_t i = 0; i + 1 < _renderTargets.size(); ++i) {
        renderer.pushRenderTarget(_renderTargets[i + 1].get(), CLEAR);
        _targetSprites[i]->visit(renderer, AffineTransform::IDENTITY, true);
        renderer.popRenderTarget();
    }
    // The early returns above skip this line, so a static node that could not draw yet tries again
    // on the next frame.
    _redrawOnce = false;
}

void PostEffectNode::draw(engine::Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_enabled || !hasChain()) return;
    const engine::Vec2 pixelsPerPoint = renderer.getScreenPixelsPerPoint();
    if (pixelsPerPoint != _pixelsPerPoint) {
        // The window went to a screen of another density.
        _pixelsPerPoint = pixelsPerPoint;
        // The size in points is unchanged, but the pixel size is not, so the textures have to be
        // replaced as after a resize.
        _sizeChanged = true;
        markTexturesDirty();
    }
    if (!_staticDrawing || _redrawOnce) redraw(renderer);
    if (_targetSprites.empty()) return;
    const engine::Size& size = getContentSize();
    const engine::Size pixels = texturePixels();
    // Undoes the scaling of redraw: a sprite is as large as its texture in pixels and must cover
    // the content size in points.
    const AffineTransform toPoints = AffineTransform::scaling(size.width / pixels.width, size.height / pixels.height);
    _targetSprites.back()->visit(renderer, nodeToWorld.concat(toPoints), true);
}

void PostEffectNode::visit(engine::Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!_enabled) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // The children are not visited from here; redraw visits them when it fills the first texture.
    if (!isVisible()) return;
    draw(renderer, parentToWorld.concat(getNodeToParentTransform()));
}
