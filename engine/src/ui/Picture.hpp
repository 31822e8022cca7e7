#pragma once

#include "engine/scene/Sprite.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace engine::ui {

/// Shows the picture `name` (a picture file or a loaded sprite frame) in `sprite` at the
/// picture's own size; false (and the sprite untouched) when it cannot be found.
bool loadPicture(Sprite& sprite, const std::string& name, Widget::TextureType type);

/// Size of the picture `sprite` shows (0 × 0 when none), design units.
Size pictureSize(const Sprite& sprite);

/// An empty sprite to show a widget's picture: added to `owner` behind its other children,
/// centred on it.
RefPtr<Sprite> addPictureSprite(Node& owner);

} // namespace engine::ui
