/*
 * Reports the Puzzle win or lose popup open on the scene on show. The popup's type decides which
 * builder runs; both give the stage, offer and button entries, and the win adds stars and reward.
 * Button names are gathered by walking the popup's visible nodes, so the list follows what is
 * displayed.
 */
#include "PuzzleResultStateSection.hpp"

#include "StateDump.hpp"

#include "ui/PuzzleLosePopup.hpp"
#include "ui/PuzzleOffer.hpp"
#include "ui/PuzzleWinPopup.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace {

/// The names of the buttons on show under `node`, depth first.
void addShownButtons(const engine::Node& node, engine::ValueVector& names) {
    for (const auto& child : node.getChildren()) {
        // A hidden node takes its whole subtree with it, even children marked visible themselves.
        if (!child->isVisible()) continue;
        // Buttons without a name are left out, yet the walk still goes below them.
        if (dynamic_cast<const engine::ui::Button*>(child.get()) && !child->getName().empty()) {
            names.emplace_back(child->getName());
        }
        addShownButtons(*child, names);
    }
}

bool offerShown(const PuzzleOffer* offer) { return offer && offer->isVisible(); }

engine::Value winState(const PuzzleWinPopup& popup) {
    engine::ValueMap state;
    state["kind"] = engine::Value("win");
    // The popup counts stages from 0: its stage 4 is reported as 5.
    state["stage"] = engine::Value(popup.getStage() + 1);
    state["stars"] = engine::Value(popup.getStars());
    state["rewarded"] = engine::Value(popup.isRewarded());
    state["reward"] = engine::Value(popup.getReward());
    state["amount"] = engine::Value(popup.getAmountLabel()->getString());
    state["offer"] = engine::Value(offerShown(popup.getOffer()));
    engine::ValueVector buttons;
    addShownButtons(popup, buttons);
    state["buttons"] = engine::Value(buttons);
    return engine::Value(state);
}

engine::Value loseState(const PuzzleLosePopup& popup) {
    engine::ValueMap state;
    state["kind"] = engine::Value("lose");
    state["stage"] = engine::Value(popup.getStage() + 1);
    state["offer"] = engine::Value(offerShown(popup.getOffer()));
    engine::ValueVector buttons;
    addShownButtons(popup, buttons);
    state["buttons"] = engine::Value(buttons);
    return engine::Value(state);
}

engine::Value puzzleResultState() {
    engine::Scene* scene = StateDump::sceneOnShow();
    if (!scene) return {};
    // The first result popup in child order ends the search; other children are passed over.
    for (const auto& child : scene->getChildren()) {
        if (const auto* win = dynamic_cast<const PuzzleWinPopup*>(child.get())) return winState(*win);
        if (const auto* lose = dynamic_cast<const PuzzleLosePopup*>(child.get())) return loseState(*lose);
    }
    return {};
}

} // namespace

void addPuzzleResultStateSection(StateDump& dump) { dump.addSection("puzzleResult", puzzleResultState); }
