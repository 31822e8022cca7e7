/*
 * Collects quads and triangles into one vertex and index list and hands them to the onDrawBatch
 * hook when the state changes or something else forces a flush. A stack of targets, each with its
 * own stack of clips, tracks where drawing goes. Clip and target changes flush first, so queued
 * geometry is drawn under the settings it was queued with. Frames run from beginFrame to endFrame,
 * with pushes and pops matched in between.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Corners are stored as bottom left, bottom right, top left, top right; both triangles wind the
// same way.
constexpr uint32_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};

Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX()), right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY()), top = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
    // give left 20 and width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

uint64_t versionOf(const RenderState& state) { return state.program ? state.program->getVersion() : 0; }

} // namespace

Renderer::~Renderer() = default;

void Renderer::beginFrame(const Size& viewSize, const Color4F& clearColor) {
    assert(!_inFrame && "beginFrame while a frame is in progress");
    _inFrame = true;
    _viewSize = viewSize;
    _stats = {};
    _vertices.clear();
    _indices.clear();
    _targets.clear();
    // The bottom entry has no texture and stands for the view itself.
    _targets.push_back({nullptr, viewSize, {}});
    onBeginFrame(viewSize, clearColor);
}

void Renderer::endFrame() {
    if (!_inFrame) return;
    flush();
    assert(_targets.size() == 1 && "a render target is still pushed at the end of the frame");
    _targets.clear();
    _inFrame = false;
    onEndFrame();
}

void Renderer::prepareBatch(const RenderState& state) {
    // With nothing queued, any state can be adopted without a draw. Otherwise a new program
    // version ends the batch even if the states compare equal.
    if (_indices.empty() || (state == _batchState && versionOf(state) == _batchProgramVersion)) {
        _batchState = state;
        _batchProgramVersion = versionOf(state);
        return;
    }
    flush();
    _batchState = state;
    _batchProgramVersion = versionOf(state);
}

void Renderer::drawQuads(const RenderState& state, const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    prepareBatch(state);
    _vertices.reserve(_vertices.size() + count * 4);
    _indices.reserve(_indices.size() + count * 6);
    for (size_t q = 0; q < count; ++q) {
        // Indices are relative to the whole batch: the second quad of an empty batch starts at
        // vertex 4.
        const auto base = static_cast<uint32_t>(_vertices.size());
        _vertices.insert(_vertices.end(), {quads[q].bl, quads[q].br, quads[q].tl, quads[q].tr});
        for (uint32_t index : QUAD_INDICES) _indices.push_back(base + index);
    }
    _stats.quads += static_cast<uint32_t>(count);
    _stats.triangles += static_cast<uint32_t>(count * 2);
}

void Renderer::drawTriangles(const RenderState& state, const Vertex* vertices, size_t vertexCount,
                             const uint32_t* indices, size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    prepareBatch(state);
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        // A triangle with an index out of range is dropped whole, and one or two indices left over
        // at the end are ignored.
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        for (size_t k = 0; k < 3; ++k) _indices.push_back(base + indices[i + k]);
        ++_stats.triangles;
    }
}

void Renderer::flush() {
    if (_indices.empty()) {
        // Vertices can be queued without indices when every triangle was dropped.
        _vertices.clear();
        return;
    }
    onDrawBatch(_batchState, _vertices, _indices);
    ++_stats.drawCalls;
    _vertices.clear();
    _indices.clear();
}

Renderer::Target& Renderer::currentTarget() {
    // Outside a frame the stack is empty, so the view's entry is made on demand.
    if (_targets.empty()) _targets.push_back({nullptr, _viewSize, {}});
    return _targets.back();
}

const Renderer::Target* Renderer::findCurrentTarget() const { return _targets.empty() ? nullptr : &_targets.back(); }

void Renderer::pushClipRect(const Rect& rect) {
    flush();
    Target& target = currentTarget();
    // A nested clip can narrow the one around it but never widen it.
    target.clips.push_back(target.clips.empty() ? rect : intersection(target.clips.back(), rect));
    onSetClip(target.clips.back());
}

void Renderer::popClipRect() {
    Target& target = currentTarget();
    assert(!target.clips.empty() && "popClipRect without a matching push");
    if (target.clips.empty()) return;
    flush();
    target.clips.pop_back();
    // This restores the enclosing clip, or passes nothing when none is left.
    onSetClip(getClipRect());
}

std::optional<Rect> Renderer::getClipRect() const {
    const Target* target = findCurrentTarget();
    if (!target || target->clips.empty()) return std::nullopt;
    return target->clips.back();
}

void Renderer::pushRenderTarget(Texture2D* texture, std::optional<Color4F> clearColor) {
    assert(texture && "pushRenderTarget without a texture");
    if (!texture) return;
    flush();
    // Called for its effect: it puts the view's entry below the new target, so the matching pop
    // has something to return to.
    currentTarget();
    _targets.push_back({texture, texture->getContentSize(), {}});
    ++_stats.targetSwitches;
    onSetClip(std::nullopt);
    onBindTarget(texture, texture->getContentSize(), clearColor);
}

void Renderer::popRenderTarget() {
    assert(_targets.size() > 1 && "popRenderTarget without a matching push");
    if (_targets.size() <= 1) return;
    flush();
    _targets.pop_back();
    const Target& target = _targets.back();
    // No clear colour is passed on the way back; the target's own clip is then set again.
    onBindTarget(target.texture.get(), target.size, std::nullopt);
    onSetClip(getClipRect());
    // Outside a frame the view's entry was there just for this push, so it goes too.
    if (!_inFrame && _targets.size() == 1) _targets.clear();
}

Size Renderer::getTargetSize() const {
    const Target* target = findCurrentTarget();
    return target ? target->size : _viewSize;
}

Image Renderer::readPixels() {
    // Queued geometry is drawn first so that the picture read back includes it.
    flush();
    return onReadPixels();
}

bool Renderer::saveFramebufferToPNG(const std::string& path) {
    Image image = readPixels();
    return !image.empty() && image.savePNG(path);
}

} // namespace engine
