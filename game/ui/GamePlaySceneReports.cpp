// What the board of a game screen reports, passed on to the header, the footer and the popups.

#include "ui/GamePlayScene.hpp"

#include "ui/ClassicOverPopup.hpp"
#include "ui/CongratulationPopup.hpp"
#include "ui/FooterArea.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/HundredBallsOverPopup.hpp"
#include "ui/PuzzleLosePopup.hpp"
#include "ui/PuzzleWinPopup.hpp"
#include "ui/ScreenNavigator.hpp"

#include "modes/puzzle/PuzzleGame.hpp"

// The footer pointer starts null, and a report that arrives while it is null is dropped, not kept
// for later; the other forwarding methods treat the header and the footer the same way. The mode
// is added here because the board does not send it.
void GamePlayScene::showHit(int hits, int volleySize) {
    if (_footer) _footer->ShowHit(hits, volleySize, _mode);
}

void GamePlayScene::showValue(int64_t value) {
    if (_header) _header->ShowValue(value);
}

void GamePlayScene::showBestHit(int hits) {
    if (_header) _header->ShowBestHit(hits);
}

// Changes the balance as well as the display: the header's `AddCoin` books the amount with
// `CoinBalance::earn`, so without a header nothing is credited.
void GamePlayScene::addCoins(int64_t coins) {
    if (_header) _header->AddCoin(coins);
}

// Takes no amount because the header reads the balance afresh from `CoinBalance`.
void GamePlayScene::updateCoins() {
    if (_header) _header->UpdateCoin();
}

void GamePlayScene::showUndoButton() {
    if (_footer) _footer->showUndoButton();
}

void GamePlayScene::hideUndoButton() {
    if (_footer) _footer->hideUndoButton();
}

// The local reference ends with this statement; the one `addPopup` holds keeps the popup alive.
// When `create` returns null the report ends without a popup.
void GamePlayScene::showTutorialEnd() {
    if (engine::RefPtr<CongratulationPopup> popup = CongratulationPopup::create()) addPopup(popup);
}

void GamePlayScene::showBestLevel(int level) {
    if (_header) _header->ShowBestLevel(level);
}

void GamePlayScene::showClassicOver(ClassicGame& game) {
    if (engine::RefPtr<ClassicOverPopup> popup = ClassicOverPopup::create(&game)) addPopup(popup);
}

// The request is filled by position, so `startBonus` goes to its second member and `stage` keeps
// its default.
void GamePlayScene::openClassicGame(int startBonus) {
    ScreenNavigator::openGame({GameMode::CLASSIC, startBonus});
}

void GamePlayScene::showHundredOver(HundredBallsGame& game) {
    if (engine::RefPtr<HundredBallsOverPopup> popup = HundredBallsOverPopup::create(&game)) addPopup(popup);
}

void GamePlayScene::showStage(int stage) {
    if (_header) _header->ShowStage(stage);
}

void GamePlayScene::showRows(int rows) {
    if (_header) _header->ShowRows(rows);
}

void GamePlayScene::showProgress(float progress) {
    if (_header) _header->ShowProgress(progress);
}

void GamePlayScene::showCollectButton() {
    if (_footer) _footer->showCollectButton();
}

void GamePlayScene::hideCollectButton() {
    if (_footer) _footer->hideCollectButton();
}

// Naming the members keeps the two ints from being swapped: the parameters come as stage then
// bonus, while the request lists bonus first.
void GamePlayScene::openPuzzleGame(int stage, int bonus) {
    ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .bonus = bonus, .stage = stage});
}

void GamePlayScene::showPuzzleWin(PuzzleGame& game, int stage, int stars, bool rewarded, bool hasNext) {
    if (engine::RefPtr<PuzzleWinPopup> popup = PuzzleWinPopup::create(&game, stage, stars, rewarded, hasNext)) {
        addPopup(popup);
    }
}

void GamePlayScene::showPuzzleLose(PuzzleGame& game, int stage, int bonus) {
    if (engine::RefPtr<PuzzleLosePopup> popup = PuzzleLosePopup::create(&game, stage, bonus)) addPopup(popup);
}
