#pragma once

#include "engine/render/TextLayout.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class Label;
} // namespace engine

namespace engine::ui {

/// A widget that shows a text in a TrueType font (a label that can also take touches). The
/// content size is the text's, or the text area when one is set (the text wraps to its width
/// and is aligned inside it). Takes no touches unless `setTouchEnabled(true)`. Anchored at its centre.
class Text : public Widget {
public:
    /// A text of `text` (UTF-8) in the font file `fontFile` (resource-relative) at `fontSize`
    /// design units; null when the font cannot be loaded.
    static RefPtr<Text> create(const std::string& text, const std::string& fontFile, float fontSize);

    /// Sets the text (UTF-8); copies it.
    void setString(const std::string& text);
    /// The text.
    const std::string& getString() const;
    /// Sets the font size, design units.
    void setFontSize(float size);
    /// The font size, design units.
    float getFontSize() const;
    /// Sets the colour of the text.
    void setTextColor(const Color4B& color);
    /// The colour of the text.
    const Color4B& getTextColor() const;
    /// Sets the box the text wraps to and is aligned in (0 × 0: the text's own size).
    void setTextAreaSize(const Size& size);
    /// Sets the alignment of the lines in the box.
    void setTextHorizontalAlignment(TextHAlignment alignment);
    /// Sets the placement of the text in a taller box.
    void setTextVerticalAlignment(TextVAlignment alignment);
    /// Draws a shadow of the text (see `Label::enableShadow`).
    void enableShadow(const Color4B& color, const Size& offset, float blur = 0.0f);
    /// The label that draws the text; owned by the widget.
    Label* getLabel() const { return _label.get(); }

protected:
    Text();
    ~Text() override;

private:
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize);
    void fitToLabel();

    RefPtr<Label> _label;
};

} // namespace engine::ui
