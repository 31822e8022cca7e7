#include "engine/scene/LayerColor.hpp"

namespace engine {

// The fill is drawn by the renderer's drawing code, which replaces this definition; until then a
// colour layer draws nothing.
void LayerColor::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
