#pragma once

#include "engine/ui/Widget.hpp"

#include <functional>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

namespace engine::ui {

/// A box that is ticked and unticked by taps: a background picture, and a cross picture drawn
/// over it while selected (each a picture file or a sprite frame). A tap (the finger lifted
/// inside) flips the state and reports it; `setSelected` changes it without a report. The
/// content size is the background's, unless set: the pictures are then stretched over it.
/// Anchored at its centre.
class CheckBox : public Widget {
public:
    /// The new state reported after a tap.
    enum class EventType { SELECTED, UNSELECTED };
    /// Called with the box and its new state after a tap.
    using SelectedCallback = std::function<void(CheckBox* sender, EventType type)>;

    /// An unticked box without pictures, size 0 × 0.
    static RefPtr<CheckBox> create();
    /// An unticked box of the two pictures; null when either is missing.
    static RefPtr<CheckBox> create(const std::string& background, const std::string& cross,
                                   TextureType type = TextureType::FILE);

    /// Sets the background picture; false (and the picture kept) when it is missing.
    bool loadTextureBackground(const std::string& name, TextureType type = TextureType::FILE);
    /// Sets the cross picture; false (and the picture kept) when it is missing.
    bool loadTextureFrontCross(const std::string& name, TextureType type = TextureType::FILE);

    /// Ticks or unticks the box without a report.
    void setSelected(bool selected);
    /// True while ticked.
    bool isSelected() const { return _selected; }
    /// Sets the function called after each tap (replaces the previous one). Copies it.
    void setSelectedCallback(SelectedCallback callback) { _selectedCallback = std::move(callback); }

    /// The sprite of the background; owned by the box.
    Sprite* getBackgroundRenderer() const { return _background.get(); }
    /// The sprite of the cross (visible while ticked); owned by the box.
    Sprite* getCrossRenderer() const { return _cross.get(); }

    /// Sets the size; the pictures are stretched over it from now on.
    void setContentSize(const Size& size) override;

protected:
    CheckBox();
    ~CheckBox() override;
    bool init() override;
    void onClicked() override;

private:
    void layoutRenderers();

    RefPtr<Sprite> _background;
    RefPtr<Sprite> _cross;
    bool _customSize = false;
    bool _selected = false;
    SelectedCallback _selectedCallback;
};

} // namespace engine::ui
