#pragma once

#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class ProgressTimer;
} // namespace engine

namespace engine::ui {

/// A horizontal bar that shows a share of its picture (a picture file or a sprite frame):
/// `percent` of the width, growing from the left edge or from the right edge. The content size
/// is the picture's. Takes no touches. Anchored at its centre.
class LoadingBar : public Widget {
public:
    /// The edge the bar grows from.
    enum class Direction { LEFT, RIGHT };

    /// A bar of the picture `name` at `percent` (0..100), growing from the left; null when the
    /// picture is missing.
    static RefPtr<LoadingBar> create(const std::string& name, TextureType type = TextureType::FILE,
                                     float percent = 0.0f);

    /// Shows the picture `name`; false (and the picture kept) when it is missing.
    bool loadTexture(const std::string& name, TextureType type = TextureType::FILE);
    /// Sets how much is shown, percent, limited to 0..100.
    void setPercent(float percent);
    /// How much is shown, percent.
    float getPercent() const { return _percent; }
    /// Sets the edge the bar grows from.
    void setDirection(Direction direction);
    /// The edge the bar grows from.
    Direction getDirection() const { return _direction; }
    /// The display that draws the shown part; owned by the bar.
    ProgressTimer* getRenderer() const { return _bar.get(); }

protected:
    LoadingBar();
    ~LoadingBar() override;

private:
    void applyToRenderer();

    RefPtr<ProgressTimer> _bar;
    float _percent = 0.0f;
    Direction _direction = Direction::LEFT;
};

} // namespace engine::ui
