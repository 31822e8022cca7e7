#pragma once

#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class Sprite;
} // namespace engine

namespace engine::ui {

/// A widget that shows one picture (a picture file or a sprite frame). The content size is the
/// picture's, unless set: the picture is then stretched over it. Takes no touches unless
/// `setTouchEnabled(true)`. Anchored at its centre.
class ImageView : public Widget {
public:
    /// An image view without a picture, size 0 × 0.
    static RefPtr<ImageView> create();
    /// An image view of the picture `name`; null when it is missing.
    static RefPtr<ImageView> create(const std::string& name, TextureType type = TextureType::FILE);

    /// Shows the picture `name`; false (and the picture kept) when it is missing.
    bool loadTexture(const std::string& name, TextureType type = TextureType::FILE);
    /// The sprite of the picture; owned by the view.
    Sprite* getRenderer() const { return _sprite.get(); }

    /// Sets the size; the picture is stretched over it from now on.
    void setContentSize(const Size& size) override;

protected:
    ImageView();
    ~ImageView() override;
    bool init() override;

private:
    void layoutRenderer();

    RefPtr<Sprite> _sprite;
    bool _customSize = false;
};

} // namespace engine::ui
