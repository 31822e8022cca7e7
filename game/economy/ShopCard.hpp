#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Widget.hpp"

#include <string>

namespace engine {
class Label;
class Node;
namespace ui {
class Button;
}
} // namespace engine

struct sShopOrbixType;

/// The card of one ball skin in the shop: a 520 × 520 widget tagged with the skin id whose named
/// children make its looks (selected, usable, locked and buyable, locked and offered for trial).
/// What the card does when pressed is its host's business: the card only shows.
class ShopCard : public engine::ui::Widget {
public:
    /// The card's size, design units.
    static constexpr engine::Size SIZE{520.0f, 520.0f};
    /// Where the skin's picture (or the hidden ball) has its centre, card units.
    static constexpr engine::Vec2 BALL_CENTRE{260.0f, 240.0f};
    /// Where the buy, try and social buttons have their centre, card units.
    static constexpr engine::Vec2 BUTTON_CENTRE{260.0f, 80.0f};
    /// Where the trial time ends, card units (right-anchored).
    static constexpr engine::Vec2 TIME_PLACE{464.0f, 56.0f};
    /// Scale of the skin's picture on the card.
    static constexpr float ICON_SCALE = 0.6f;
    /// The card's margins in its row, left and top, design units.
    static constexpr float MARGIN_LEFT = 50.0f;
    static constexpr float MARGIN_TOP = 40.0f;

    /// What a host tells of a card's look, in this order of precedence.
    enum class Look { SELECTED, SOCIAL, TRY, BUYABLE, USABLE };

    /// The card of `skin`, named "skin-<id>"; null when a picture or a font is missing.
    static engine::RefPtr<ShopCard> create(const sShopOrbixType& skin);

    int getSkinId() const { return getTag(); }

    /// The first of the looks shown: selected, social button, try button, buy button, else usable.
    Look getLook() const;
    /// The name of `look` ("selected", "social", "try", "buyable", "usable").
    static const char* lookName(Look look);

    /// The selected look: the turning ball on its highlight, nothing else.
    void showSelected();
    /// Back from the selected look to the usable one; the buy button keeps its state.
    void showUnselected();
    /// The usable look of a card not selected; `inUse` hides the skin's picture (the selected
    /// look is then on), `minutesLeft` (0 or more) shows the trial time, negative hides it.
    void showUsable(bool inUse, long long minutesLeft);
    /// The locked look: the try button when `offerTrial`, else the buy button with the hidden ball.
    void showLocked(bool offerTrial);
    /// Hides the buy button (once the skin is bought).
    void hideBuyButton();
    /// Hides the social button (once it has been pressed).
    void hideSocialButton();
    /// Scales up a little and back: the skin cannot be had this way now.
    void bump();

    /// The trial time as the card writes it: whole hours, then the minutes past, neither padded.
    static std::string trialTimeText(long long minutesLeft);

    /// The named children, for the host's buttons and for what the headless driver reads.
    engine::ui::Button* getBackground() const { return _background; }
    engine::ui::Button* getBuyButton() const { return _buyButton; }
    engine::ui::Button* getTryButton() const { return _tryButton; }
    /// Null on every card but the social one's, while the skin is not owned.
    engine::ui::Button* getSocialButton() const { return _socialButton; }
    engine::Label* getTimeLabel() const { return _timeLabel; }
    engine::Node* getInfoNode() const { return _infoNode; }
    engine::Node* getHiddenBall() const { return _hiddenBall; }
    engine::Node* getOrbixIcon() const { return _orbixIcon; }
    engine::Node* getBallSelection() const { return _ballSelection; }

private:
    ShopCard() = default;
    bool initWithSkin(const sShopOrbixType& skin);
    bool addBackground();
    bool addInfo(const sShopOrbixType& skin);
    bool addPictures(int id);
    bool addSelection(int id);
    bool addBuyButton(const sShopOrbixType& skin);
    bool addTryButton(const sShopOrbixType& skin);
    bool addSocialButton();
    bool addTimeLabel();
    /// A price with its coin, placed on `button` `rise` units above its middle.
    static bool addPrice(engine::ui::Button* button, long long price, float rise);

    engine::ui::Button* _background = nullptr;
    engine::Node* _infoNode = nullptr;
    engine::Node* _hiddenBall = nullptr;
    engine::ui::Button* _socialButton = nullptr;
    engine::ui::Button* _buyButton = nullptr;
    engine::ui::Button* _tryButton = nullptr;
    engine::Node* _orbixIcon = nullptr;
    engine::Node* _ballSelection = nullptr;
    engine::Label* _timeLabel = nullptr;
};
