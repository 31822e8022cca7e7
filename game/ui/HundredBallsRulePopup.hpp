#pragma once

#include "ui/PopupLayer.hpp"

#include <string>
#include <vector>

namespace engine::ui {
class CheckBox;
}

/// The rules of Hundred Balls: what a round costs and how hits and broken blocks become coins,
/// and a "Don't show it again" box for the show-rule preference. `ShowClose` adds its close
/// button; the back key closes it too.
class HundredBallsRulePopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "HundredBallsRulePopup";
    /// Font sizes of the rule lines and of the close caption, design units.
    static constexpr float TEXT_FONT_SIZE = 60.0f;
    static constexpr float CLOSE_FONT_SIZE = 68.0f;

    /// The five rule lines, filled with the stake of the smallest bet and the three scoring numbers.
    static std::vector<std::string> ruleLines();

    /// The popup. Null when a picture or font is missing.
    static engine::RefPtr<HundredBallsRulePopup> create();

    /// Adds the close button.
    void ShowClose();
    /// The box was ticked or unticked: the show-rule preference is stored off or on.
    void checkBoxSelectedEvent(bool ticked);

    const std::vector<engine::Label*>& getLines() const { return _lines; }
    engine::ui::CheckBox* getDontShowBox() const { return _dontShowBox; }
    engine::ui::Button* getCloseButton() const { return _closeButton; }

private:
    HundredBallsRulePopup() = default;
    bool initRulePopup();
    bool createLines();
    bool createDontShowBox();
    void menuCloseCallback();

    engine::Sprite* _panel = nullptr;
    std::vector<engine::Label*> _lines;
    engine::ui::CheckBox* _dontShowBox = nullptr;
    engine::ui::Button* _closeButton = nullptr;
};
