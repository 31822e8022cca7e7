/*
 * Reports the Hundred-balls popups to the state dump by reading their live widgets. Each section
 * function asks openPopup for its popup type and returns an empty Value when that popup is closed,
 * otherwise what its labels, buttons and check box hold at that moment. Nothing is kept between
 * calls, so two dumps can differ as popups open and close.
 */
#include "HundredStateSection.hpp"

#include "StateDump.hpp"

#include "economy/Prices.hpp"
#include "ui/HundredBallsBetPopup.hpp"
#include "ui/HundredBallsOverPopup.hpp"
#include "ui/HundredBallsRulePopup.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CheckBox.hpp"

namespace {

using engine::Value;
using engine::ValueMap;

/// The topmost open popup of type `P` on the screen on show, or null.
template <class P>
P* openPopup() {
    engine::Scene* scene = StateDump::sceneOnShow();
    if (!scene) return nullptr;
    P* found = nullptr;
    for (const auto& child : scene->getChildren()) {
        // No early exit: a later match overwrites an earlier one, so with two popups of the same
        // type the last child wins. Only direct children of the scene are looked at.
        if (auto* popup = dynamic_cast<P*>(child.get())) found = popup;
    }
    return found;
}

Value betPopup() {
    auto* popup = openPopup<HundredBallsBetPopup>();
    if (!popup) return {};
    engine::ValueVector enabled;
    for (int bet : Prices::HUNDRED_BALLS_BETS) {
        engine::ui::Button* button = popup->getBetButton(bet);
        // A bet without a button is skipped like a disabled one; when none can be pressed the
        // section still holds an empty list, unlike the empty Value of a closed popup.
        if (button && button->isEnabled()) enabled.emplace_back(bet);
    }
    return ValueMap{{"enabled", Value(enabled)}};
}

Value rules() {
    auto* popup = openPopup<HundredBallsRulePopup>();
    if (!popup) return {};
    engine::ValueVector lines;
    for (engine::Label* line : popup->getLines()) lines.emplace_back(line->getString());
    return ValueMap{{"lines", Value(lines)},
                    {"dontShow", popup->getDontShowBox()->isSelected()},
                    {"close", popup->getCloseButton() != nullptr}};
}

Value results() {
    auto* popup = openPopup<HundredBallsOverPopup>();
    if (!popup) return {};
    return ValueMap{{"value", popup->getValueLabel()->getString()},
                    {"best", popup->getBestLabel()->getString()},
                    {"blocks", popup->getBlocksLabel()->getString()},
                    {"total", popup->getTotalLabel()->getString()},
                    {"bonus", popup->getBonusLabel()->getString()}};
}

Value notice() {
    auto* popup = openPopup<NotEnoughtPopup>();
    if (!popup) return {};
    return popup->getMessageLabel()->getString();
}

} // namespace

void addHundredStateSections(StateDump& dump) {
    dump.addSection("betPopup", betPopup);
    dump.addSection("rules", rules);
    dump.addSection("results", results);
    dump.addSection("notice", notice);
}
