/*
 * Assembles a game screen from header, board and footer under one scaled root, and runs the
 * shockwave effect over the board. The public factories differ only in mode and in the function
 * that makes the board; create() and init() do the rest. The board is made last of the three, so
 * header and footer exist when its factory receives the screen. PlayEffect() moves the board into
 * an effect node, update() advances the time, and endEffect() moves it back. Popups are added to
 * the scene itself, outside the scaled root.
 */
#include "ui/GamePlayScene.hpp"

#include "ui/FooterArea.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/PopupLayer.hpp"

#include "board/BaseGame.hpp"
#include "economy/CoinBalance.hpp"
#include "economy/TrialClock.hpp"
#include "economy/TryPopup.hpp"
#include "effects/PostEffectNode.hpp"
#include "modes/classic/ClassicGame.hpp"
#include "modes/hundred/HundredBallsGame.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/scene/LayerColor.hpp"

#include <algorithm>

using engine::RefPtr;
using engine::Vec2;

namespace {

/// Half the board's height: its centre sits this far under the header.
constexpr float BOARD_HALF_HEIGHT = BaseGame::GAME_AREA_SIZE.height / 2.0f;

/// The header's panels of `mode`, as the flag of `HeaderArea`.
int headerFlag(const GameModeInfo& mode) {
    // Each panel is a separate bit, so a mode can ask for several at once.
    return (mode.bestLevelPanel ? HeaderArea::BEST_LEVEL_PANEL : 0) | (mode.hitPanel ? HeaderArea::HIT_PANEL : 0) |
           (mode.stagePanel ? HeaderArea::PUZZLE_PANEL : 0);
}

// Header, board and footer height all subtract this same offset. Changing it in only one of them
// would open a gap or an overlap between the bands.
float tallOffset() { return gameui::isTallScreen() ? gameui::TALL_SCREEN_OFFSET : 0.0f; }

} // namespace

RefPtr<GamePlayScene> GamePlayScene::createClassicScene(int startBonus) {
    return create(GameMode::CLASSIC, [startBonus](GamePlayScene* screen) -> RefPtr<BaseGame> {
        return ClassicGame::create(screen, startBonus, false);
    });
}

RefPtr<GamePlayScene> GamePlayScene::createTutorialScene() {
    return create(GameMode::CLASSIC, [](GamePlayScene* screen) -> RefPtr<BaseGame> {
        return ClassicGame::create(screen, 0, true);
    });
}

RefPtr<GamePlayScene> GamePlayScene::createHundredBallsScene() {
    return create(GameMode::HUNDRED_BALLS, [](GamePlayScene* screen) -> RefPtr<BaseGame> {
        return HundredBallsGame::create(screen);
    });
}

RefPtr<GamePlayScene> GamePlayScene::createPuzzleScene(int stage, int bonus) {
    PuzzleGame* board = nullptr;
    // The factory runs inside create(), so capturing the locals by reference is enough, and board
    // is set by the time create() succeeds.
    RefPtr<GamePlayScene> scene = create(GameMode::PUZZLE, [&](GamePlayScene* screen) -> RefPtr<BaseGame> {
        RefPtr<PuzzleGame> game = PuzzleGame::create(screen, stage, bonus);
        board = game.get();
        return game;
    });
    if (!scene) return nullptr;
    // The handler keeps a plain pointer: footer and board belong to the same scene, and the
    // shockwave moves the board without replacing it.
    scene->_footer->setCollectHandler([board] { board->ForceNextLevel(); });
    return scene;
}

RefPtr<GamePlayScene> GamePlayScene::create(GameMode mode, const BoardFactory& makeBoard) {
    RefPtr<GamePlayScene> scene(new GamePlayScene());
    if (!scene->init(mode, makeBoard)) return nullptr;
    return scene;
}

float GamePlayScene::scaleFor(const engine::Size& visible) {
    // The smaller ratio wins, so the whole design area fits. A view at 0.5 of the design width and
    // 0.6 of its height gets 0.5, and the spare height goes to the layout.
    return std::min(visible.width / GameParams::DESIGN_SIZE.width, visible.height / GameParams::DESIGN_SIZE.height);
}

float GamePlayScene::bandWidth(const GamePlayScene* screen) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Divides by the scale so that a band spans the full visible width once the root has scaled
    // it. Without a screen the same scale is worked out from the view.
    return visible.width / (screen ? screen->getScale() : scaleFor(visible));
}

bool GamePlayScene::init(GameMode mode, const BoardFactory& makeBoard) {
    setName(SCENE_NAME);
    _mode = mode;
    const GameModeInfo& info = GameModeInfo::of(mode);
    GoogleAnalyticsHelper::sendScreenView(info.screenName);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Must be set before the header and footer are created, because bandWidth() divides by the
    // screen's scale.
    _scale = scaleFor(visible);

    // The size is divided by the scale that is then applied, so the root covers the view exactly
    // while its children work in design units.
    RefPtr<engine::LayerColor> root =
        engine::LayerColor::create(ROOT_COLOR, visible.width / _scale, visible.height / _scale);
    root->setIgnoreAnchorPointForPosition(false);
    root->setAnchorPoint(Vec2(0.0f, 0.0f));
    root->setPosition(0.0f, 0.0f);
    root->setScale(_scale);
    addChild(root);
    _root = root.get();

    if (info.shockwave) prepareShockwave();
    if (!createHeader() || !createFooter()) return false;
    _header->SetValueColor(info.valueColor);
    if (!createBoard(makeBoard)) return false;
    showTry();
    scheduleUpdate();
    return true;
}

// The quake power-up draws the board through this pass for a second; a screen without the
// shader files simply plays no shockwave.
void GamePlayScene::prepareShockwave() {
    _effectProgram = engine::ShaderProgram::createWithFiles(SHOCKWAVE_VERTEX_SHADER, SHOCKWAVE_FRAGMENT_SHADER);
    if (!_effectProgram) return;
    _effectState = engine::ProgramState::create(_effectProgram);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _effectState->setUniformFloat(SHOCKWAVE_ASPECT_UNIFORM, visible.width / visible.height);
    _effectState->setUniformFloat(SHOCKWAVE_TIME_UNIFORM, 0.0f);
    // Kept for the life of the screen, so that each PlayEffect() reuses the compiled program and
    // its state.
    _effectPasses = {_effectState};
}

bool GamePlayScene::createHeader() {
    RefPtr<HeaderArea> header = HeaderArea::create(this, headerFlag(GameModeInfo::of(_mode)));
    if (!header) return false;
    const engine::Size& root = _root->getContentSize();
    header->setColor(HEADER_COLOR);
    header->setOpacity(HEADER_OPACITY);
    header->setPosition(root.width / 2.0f, root.height - HeaderArea::HEIGHT / 2.0f - tallOffset());
    _root->addChild(header, HEADER_Z);
    header->Init();
    _header = header.get();
    return true;
}

bool GamePlayScene::createFooter() {
    const engine::Size& root = _root->getContentSize();
    // The footer gets what header and board leave over. Its height equals the board's bottom edge,
    // so the bands meet without a gap; when nothing is left it is 0, not negative.
    float height = root.height - HeaderArea::HEIGHT - BaseGame::GAME_AREA_SIZE.height - tallOffset();
    RefPtr<FooterArea> footer = FooterArea::create(this, std::max(height, 0.0f));
    if (!footer) return false;
    footer->setPosition(root.width / 2.0f, footer->getContentSize().height / 2.0f);
    _root->addChild(footer, FOOTER_Z);
    footer->Init();
    _footer = footer.get();
    return true;
}

bool GamePlayScene::createBoard(const BoardFactory& makeBoard) {
    RefPtr<BaseGame> game = makeBoard ? makeBoard(this) : nullptr;
    if (!game) return false;
    game->setGamePlayScene(this);
    game->setPosition(boardPosition());
    game->setColor(engine::Color3B(BaseGame::BOARD_COLOR.r, BaseGame::BOARD_COLOR.g, BaseGame::BOARD_COLOR.b));
    _root->addChild(game, BOARD_Z);
    _game = game.get();
    return true;
}

engine::Vec2 GamePlayScene::boardPosition() const {
    const engine::Size& root = _root->getContentSize();
    return {root.width / 2.0f, root.height - HeaderArea::HEIGHT - BOARD_HALF_HEIGHT - tallOffset()};
}

// The board moves into the effect node without clean-up, so it plays on inside it; the node
// undoes the root's scale, and the board takes it instead, to stay exactly where it was.
void GamePlayScene::PlayEffect() {
    // A mode without the shockwave has no effect state, so the call does nothing there, as it does
    // when the program has failed.
    if (!_game || !_effectState || _effectState->getProgram()->hasFailed()) return;
    _effectTime = 0.0f;
    _effectState->setUniformFloat(SHOCKWAVE_TIME_UNIFORM, 0.0f);
    // A second call during an effect only restarts its clock; the board is already inside the
    // node.
    if (_effectNode) return;
    // Holds the board while it has no parent, since removal could otherwise release its last
    // reference. endEffect() does the same.
    RefPtr<BaseGame> board(_game);
    board->removeFromParentAndCleanup(false);
    RefPtr<PostEffectNode> effect = PostEffectNode::create(_effectPasses);
    effect->setContentSize(engine::Director::getInstance()->getVisibleSize());
    effect->setAnchorPoint(Vec2(0.0f, 0.0f));
    effect->setPostEffectsEnabled(true);
    effect->setStaticDrawing(false);
    // With a root scale of 0.5 the node gets 2, which cancels out to 1, and the board inside takes
    // 0.5, its size on screen as before. Its position is scaled too: (500, 900) becomes (250,
    // 450).
    effect->setScale(1.0f / _scale);
    _root->addChild(effect, BOARD_Z);
    board->setScale(_scale);
    board->setPosition(boardPosition() * _scale);
    effect->addChild(board);
    _effectNode = effect.get();
}

void GamePlayScene::update(float dt) {
    if (!_effectNode) return;
    _effectTime += dt;
    if (_effectTime > EFFECT_DURATION) {
        endEffect();
        return;
    }
    _effectState->setUniformFloat(SHOCKWAVE_TIME_UNIFORM, _effectTime);
}

void GamePlayScene::endEffect() {
    RefPtr<BaseGame> board(_game);
    // The board must leave before the effect node is removed, or it would be taken down along with
    // it. Scale and position then return to design units under the root.
    board->removeFromParentAndCleanup(false);
    _effectNode->removeFromParent();
    _effectNode = nullptr;
    _effectTime = 0.0f;
    _effectState->setUniformFloat(SHOCKWAVE_TIME_UNIFORM, 0.0f);
    board->setScale(1.0f);
    board->setPosition(boardPosition());
    _root->addChild(board, BOARD_Z);
}

void GamePlayScene::addPopup(const RefPtr<engine::Node>& popup) { addChild(popup, PopupLayer::POPUP_Z); }

std::vector<int> GamePlayScene::trialCandidates() {
    GameParams* profile = GameParams::getInstance();
    const std::vector<sShopOrbixType>& skins = profile->getShopOrbixList();
    int64_t coins = CoinBalance::get();
    std::vector<int> ids;
    // Ids count from 1 while the list counts from 0, hence the id - 1 below. The second bound
    // keeps a list shorter than the trial range from being read past its end.
    for (int id = TRIAL_FIRST_SKIN; id <= TRIAL_LAST_SKIN && id <= static_cast<int>(skins.size()); ++id) {
        const sShopOrbixType& skin = skins[id - 1];
        // Only skins the player can neither use nor afford now: with 300 coins a locked skin at
        // 500 qualifies, but with exactly 500 coins it does not.
        if (!skin.unlocked && !TrialClock::isActive(skin) && skin.price > coins) ids.push_back(id);
    }
    return ids;
}

void GamePlayScene::showTry() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->getBoolForKey(GameParams::NEED_SHOW_TRY_KEY, false)) return;
    if (!RewardedVideoAdsManager::getInstance()->isVideoAdReady()) return;
    // Picking among the qualifying skins draws the same way as drawing ids until one
    // qualifies, and ends even when none does.
    std::vector<int> candidates = trialCandidates();
    if (candidates.empty()) return;
    // Both bounds are inclusive, so three candidates draw an index from 0 to 2. The empty case has
    // returned above.
    int id = candidates[engine::random_int(0, static_cast<int>(candidates.size()) - 1)];
    RefPtr<TryPopup> popup = TryPopup::create(id);
    if (!popup) return;
    // Cleared only once the popup exists. If no video is ready, no skin qualifies or creation
    // fails, the flag stays set and a later game screen can make the offer.
    store->setBoolForKey(GameParams::NEED_SHOW_TRY_KEY, false);
    store->flush();
    addPopup(popup);
}
