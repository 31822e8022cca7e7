#include "ui/ClassicLayout.hpp"

#include "modes/classic/ClassicSave.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"
#include "ui/NewGamePopup.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

using engine::layout::find;

engine::RefPtr<ClassicLayout> ClassicLayout::create(engine::Scene* scene, const engine::Size& pageSize) {
    engine::RefPtr<ClassicLayout> page(new ClassicLayout());
    if (!page->init() || !page->initWithScene(scene, pageSize)) return nullptr;
    return page;
}

bool ClassicLayout::initWithScene(engine::Scene* scene, const engine::Size& pageSize) {
    _scene = scene;
    _pageSize = pageSize;
    setName("classic-page");
    setContentSize(pageSize);
    engine::RefPtr<engine::Node> canvas = engine::layout::LayoutReader::load(LAYOUT_FILE);
    auto* best = find<engine::Label>(canvas.get(), "best-level");
    auto* current = find<engine::Label>(canvas.get(), "current-level");
    auto* play = find<engine::ui::Button>(canvas.get(), "play-button");
    if (!canvas || canvas->getName() != "Canvas" || !best || !current || !play) return false;
    engine::layout::removeCameras(canvas.get());
    addChild(canvas);

    // The canvas hangs from the top centre of the page, as large as the page allows.
    engine::Size size = canvas->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    _canvasScale = std::min(pageSize.width / size.width, pageSize.height / size.height);
    canvas->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    canvas->setPosition(pageSize.width / 2.0f, pageSize.height);
    canvas->setScale(_canvasScale);

    GameParams* profile = GameParams::getInstance();
    // Each number keeps to its own column of the stats panel.
    float column = std::max(current->getPositionX() - best->getPositionX() - STAT_GAP, 0.0f);
    best->setFitWidth(column);
    current->setFitWidth(column);
    best->setString(std::to_string(profile->getBestLevel()));
    current->setString(std::to_string(profile->getCurrentLevel()));
    // The play button keeps to the bottom of the page, however tall the page is.
    play->setPositionY(size.height - pageSize.height / _canvasScale + PLAY_BUTTON_HEIGHT);
    play->setClickCallback([this](engine::ui::Widget*) { menuPlayCallback(); });
    return true;
}

// A game in progress is taken up by the game screen. Without one, and with a video to offer,
// the player chooses where the new game starts; otherwise it starts at once.
void ClassicLayout::menuPlayCallback() {
    GameParams::getInstance()->setGameType(GameMode::CLASSIC);
    gameui::playButtonSound();
    // A save that cannot be read is no game in progress: the board would start afresh from it.
    bool inProgress = ClassicSave::readFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME).has_value();
    if (!inProgress && RewardedVideoAdsManager::getInstance()->isVideoAdReady()) {
        if (engine::RefPtr<NewGamePopup> popup = NewGamePopup::create()) {
            _scene->addChild(popup, PopupLayer::POPUP_Z);
            return;
        }
    }
    ScreenNavigator::openGame({GameMode::CLASSIC});
}
