#pragma once

#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

namespace engine::ui {

/// A push button: a normal, a pressed and a disabled picture (each a picture file or a sprite
/// frame), an optional title in a TrueType font (shrunk to fit the button), and a click when the
/// finger is lifted inside.
/// The pressed picture shows while the finger is down on the button (the normal one when none
/// was given), the disabled one while the button is disabled or not bright (the normal one when
/// none was given). With the pressed zoom on, the whole button (pictures, title and children)
/// grows by the zoom scale about its centre while pressed, like a finger pushing it, and
/// shrinks back on release. The content size is the normal picture's, unless set: the pictures
/// are then stretched over it. Anchored at its centre.
class Button : public Widget {
public:
    /// How much a pressed button grows by default (0.1: to 110 %).
    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;
    /// Time a pressed button takes to grow or shrink back, seconds.
    static constexpr float ZOOM_DURATION = 0.05f;
    /// Font size of a title until one is set, design units.
    static constexpr float DEFAULT_TITLE_FONT_SIZE = 24.0f;
    /// Share of the button's width a title may take: a longer one is shrunk to fit it.
    static constexpr float TITLE_WIDTH_SHARE = 0.9f;

    /// A button without pictures, size 0 × 0.
    static RefPtr<Button> create();
    /// A button of the given pictures (empty names: none); null when a named picture is missing.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "", TextureType type = TextureType::FILE);

    /// Sets the normal picture; false (and the picture kept) when it is missing.
    bool loadTextureNormal(const std::string& name, TextureType type = TextureType::FILE);
    /// Sets the pressed picture (empty name: none); false (and the picture kept) when it is missing.
    bool loadTexturePressed(const std::string& name, TextureType type = TextureType::FILE);
    /// Sets the disabled picture (empty name: none); false (and the picture kept) when it is missing.
    bool loadTextureDisabled(const std::string& name, TextureType type = TextureType::FILE);
    /// Sets the three pictures (empty names: none); false when a named one is missing.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::FILE);

    /// Sets the title (UTF-8); copies it. It shows once a title font is set.
    void setTitleText(const std::string& text);
    /// The title.
    const std::string& getTitleText() const { return _titleText; }
    /// Sets the title's font file (resource-relative); false (and the font kept) when it cannot be loaded.
    bool setTitleFontName(const std::string& fontFile);
    /// The title's font file, or empty.
    const std::string& getTitleFontName() const { return _titleFont; }
    /// Sets the title's font size, design units.
    void setTitleFontSize(float size);
    /// The title's font size, design units.
    float getTitleFontSize() const { return _titleFontSize; }
    /// Sets the title's colour.
    void setTitleColor(const Color3B& color);
    /// The title's colour.
    const Color3B& getTitleColor() const { return _titleColor; }
    /// The label of the title (centred on the button), or null before a font is set; owned by the button.
    Label* getTitleLabel() const { return _title.get(); }

    /// Turns the pressed zoom on or off (off by default).
    void setPressedActionEnabled(bool enabled);
    /// True when the button grows while pressed.
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    /// Sets how much the button grows while pressed (0.1: to 110 %).
    void setZoomScale(float scale) { _zoomScale = scale; }
    /// How much the button grows while pressed.
    float getZoomScale() const { return _zoomScale; }
    /// The zoom drawn now: 1 at rest, 1 + zoom scale when fully pressed.
    float getCurrentZoom() const { return _zoom; }

    /// The sprite of the normal picture (empty when none); owned by the button.
    Sprite* getNormalRenderer() const { return _normal.get(); }
    /// The sprite of the pressed picture (empty when none); owned by the button.
    Sprite* getPressedRenderer() const { return _pressed.get(); }
    /// The sprite of the disabled picture (empty when none); owned by the button.
    Sprite* getDisabledRenderer() const { return _disabled.get(); }
    /// The sprite shown now.
    Sprite* getShownRenderer() const;

    /// Sets the size; the pictures are stretched over it from now on.
    void setContentSize(const Size& size) override;
    /// Draws the button, grown about its centre by the current zoom.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    Button();
    ~Button() override;
    bool init() override;
    void onLookChanged() override;

private:
    bool loadPicture(Sprite* sprite, bool& present, const std::string& name, TextureType type);
    void layoutRenderers();
    void startZoom();
    void stepZoom(float dt);

    RefPtr<Sprite> _normal;
    RefPtr<Sprite> _pressed;
    RefPtr<Sprite> _disabled;
    bool _hasNormal = false;
    bool _hasPressed = false;
    bool _hasDisabled = false;
    bool _customSize = false;

    RefPtr<Label> _title;
    std::string _titleText;
    std::string _titleFont;
    float _titleFontSize = DEFAULT_TITLE_FONT_SIZE;
    Color3B _titleColor;

    bool _pressedActionEnabled = false;
    float _zoomScale = DEFAULT_ZOOM_SCALE;
    float _zoom = 1.0f;
    bool _zoomChanged = false;
};

} // namespace engine::ui
