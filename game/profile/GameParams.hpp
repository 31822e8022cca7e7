#pragma once

#include "economy/Prices.hpp"
#include "modes/GameMode.hpp"
#include "profile/ProtectedValue.hpp"
#include "profile/ShopOrbixType.hpp"

#include "engine/base/Math.hpp"
#include "engine/base/Ref.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BaseGame;

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// The player profile and the game's global constants: the one process-wide holder of the
/// coin balance, the owned and selected ball skins, the bests, the power-up preferences and
/// the daily-clock data. It loads itself from the settings store on first use and writes each
/// lasting change at the moment it is made; the balance, the skin in use, the owned-skin mask
/// and the Classic continue number are stored only enciphered.
///
/// Only the balance's owner, `CoinBalance`, changes the balance.
///
/// A stored enciphered entry that cannot be deciphered (no cipher, or a damaged entry) is never
/// overwritten with a guess: the player stays a returning player, and the balance and the owned
/// skins count only this session's changes until the entry reads again, when both are combined.
class GameParams : public engine::Ref {
public:
    /// Reference layout size of the portrait screen, design units.
    static constexpr engine::Size DESIGN_SIZE{1280.0f, 2272.0f};
    /// Colour of in-game labels.
    static constexpr engine::Color3B INGAME_COLOR_LABEL{255, 255, 255};
    /// Font of numbers: coins, prices, block values.
    static constexpr const char* NUMBER_FONT_NAME = "fonts/Resgare.ttf";
    /// Font of ordinary text.
    static constexpr const char* TEXT_FONT_NAME = "fonts/Jepanten.ttf";
    /// Font of titles.
    static constexpr const char* TITLE_FONT_NAME = "fonts/Simply Mono.ttf";
    /// Classic game in progress, in the writable folder.
    static constexpr const char* CLASSIC_SAVED_CURRENT_FILE_NAME = "data.plist";
    /// Classic checkpoint, in the writable folder.
    static constexpr const char* CLASSIC_SAVED_CHECK_POINT_FILE_NAME = "checkpoint.plist";
    /// Puzzle stage in progress, in the writable folder.
    static constexpr const char* PUZZLE_SAVED_CURRENT_FILE_NAME = "puzzle_data.plist";
    /// Puzzle stage results, in the writable folder.
    static constexpr const char* PUZZLE_SAVED_STAGE_FILE_NAME = "puzzle_stage.plist";
    /// Standard popup panel height, design units.
    static constexpr float POPUP_HEIGHT = 1240.0f;
    /// Base coin amount of a rewarded video.
    static constexpr int DEFAULT_WATCH_VIDEO_AMOUNT = 20;
    /// Hundred-balls points per ball hit.
    static constexpr float HIT_TO_POINT = 1.0f;
    /// Hundred-balls points per broken block.
    static constexpr float BLOCK_TO_POINT = 20.0f;
    /// Hundred-balls points per coin won.
    static constexpr float COIN_TO_POINT = 30.0f;
    /// Puzzle points per block for three stars.
    static constexpr float BLOCK_TO_3_STAR = 55.0f;
    /// Puzzle points per block for two stars.
    static constexpr float BLOCK_TO_2_STAR = 38.5f;

    /// Number of ball skins; ids run from 1 to this.
    static constexpr int ORBIX_COUNT = 20;
    /// The default skin, always owned.
    static constexpr int DEFAULT_ORBIX_TYPE = 1;
    /// The skin given for following the game's social page.
    static constexpr int SOCIAL_ORBIX_TYPE = 2;
    /// Coins of a new install.
    static constexpr int64_t NEW_PLAYER_COINS = 200;
    /// Stock of each power-up on a new install.
    static constexpr int DEFAULT_POWER_UP_STOCK = 2;

    /// Settings-store keys of the profile. The first four are enciphered entries.
    static constexpr const char* TOTAL_COIN_KEY = "tck";
    static constexpr const char* CURRENT_ORBIX_TYPE_KEY = "cfk";
    static constexpr const char* ORBIX_UNLOCKED_KEY = "ufk";
    static constexpr const char* LIFE_KEY = "ltk";
    static constexpr const char* BEST_LEVEL_KEY = "blk";
    static constexpr const char* BEST_CLASSIC_HIT_KEY = "bchk";
    static constexpr const char* BEST_HUNDRED_BALLS_HIT_KEY = "bhhk";
    static constexpr const char* BEST_PUZZLE_LEVEL_KEY = "bplk";
    static constexpr const char* CLASSIC_UNDO_PRICE_KEY = "cup";
    static constexpr const char* DAYS_PLAYED_KEY = "dpl";
    static constexpr const char* LAST_DATE_OPEN_KEY = "ldk";
    static constexpr const char* NEED_SHOW_TRY_KEY = "NEED_SHOW_TRY";
    static constexpr const char* SHOW_POWER_UPS_KEY = "spu";
    static constexpr const char* AUTO_FAST_FORWARD_KEY = "aff";
    static constexpr const char* SHOW_RULE_KEY = "srk";
    /// Boolean, default true: the first-run tutorial is still to be shown (the menu's hint sends a
    /// new player to the first Puzzle stage, whose tutorial clears it).
    static constexpr const char* FIRST_RUN_KEY = "ftc";
    /// Stock keys of the eraser, add-balls, hammer and quake power-ups.
    static constexpr std::array<const char*, 4> POWER_UP_KEYS{"pue", "puab", "puh", "puq"};
    /// Sprite sheets every screen draws from, registered with the sprite-frame cache at load, in order.
    static constexpr std::array<const char*, 10> SPRITE_SHEET_FILES{
        "ingame.plist",  "puzzle.plist", "popups.plist",   "coin_anim.plist", "coin_anim_small.plist",
        "others.plist",  "Guide.plist",  "settings.plist", "shop.plist",      "powerups.plist"};

    /// Custom event of a new day with a daily bonus waiting (no payload).
    static constexpr const char* SHOW_DAILY_REWARD_EVENT = "SHOW_DAILY_REWARD";
    /// Custom event of the program moving to the background, sent before the frames stop (no
    /// payload): what must outlive a kill there is written now.
    static constexpr const char* ENTER_BACKGROUND_EVENT = "ENTER_BACKGROUND";
    /// Path of the time service under its base URL.
    static constexpr const char* CURRENT_TIME_PATH = "/currenttime.php";
    /// Tag of the time request.
    static constexpr const char* CURRENT_TIME_TAG = "CURRENT_TIME";
    /// Longest wait of the time request for a connection, seconds.
    static constexpr int CURRENT_TIME_CONNECT_TIMEOUT = 10;
    /// Longest time of the whole time request, seconds.
    static constexpr int CURRENT_TIME_REQUEST_TIMEOUT = 15;

    /// Where a launch takes the day from.
    struct TimeSource {
        /// Base URL of the time service ("http://host:port"; one trailing "/" is dropped); empty:
        /// none.
        std::string host;
        /// With no host at all, the device clock's time stands in for the service's answer.
        bool deviceClock = false;
    };
    /// How this launch's ask for the day stands.
    enum class DailyRequest {
        NONE,     ///< not asked (or there is nowhere to ask)
        ASKED,    ///< the request is in flight
        FAILED,   ///< no answer, an unsuccessful one, or a body too long: nothing changed
        REJECTED, ///< an answer that cannot be a true time: nothing changed
        SAME_DAY, ///< the day is not later than the last day opened: nothing changed
        NEW_DAY,  ///< a later day: the streak moved on and "ldk" holds the day
    };

    /// The profile; the first call creates it and loads it from the settings store.
    static GameParams* getInstance();
    /// Drops the profile, so that the next `getInstance()` loads a fresh one (tests, and a
    /// changed settings store).
    static void destroyInstance();

    ~GameParams() override = default;

    // Plain accessors: they change memory only.
    virtual std::vector<sShopOrbixType>& getShopOrbixList() { return _shopOrbixList; }
    virtual void setShopOrbixList(std::vector<sShopOrbixType> list) { _shopOrbixList = std::move(list); }
    /// Mode being entered, set by the mode pages just before a game screen opens; none at launch.
    virtual std::optional<GameMode> getGameType() const { return _gameType; }
    virtual void setGameType(std::optional<GameMode> mode) { _gameType = mode; }
    virtual int getBestLevel() const { return _bestLevel; }
    virtual void setBestLevel(int level) { _bestLevel = level; }
    virtual int getBestClassicHit() const { return _bestClassicHit; }
    virtual void setBestClassicHit(int hits) { _bestClassicHit = hits; }
    virtual int getBestHundredBallsHit() const { return _bestHundredBallsHit; }
    virtual void setBestHundredBallsHit(int hits) { _bestHundredBallsHit = hits; }
    /// Bet of the current Hundred-balls game; the stake is 100 × this in coins.
    virtual int getHundredBallsBetType() const { return _hundredBallsBetType; }
    virtual void setHundredBallsBetType(int bet) { _hundredBallsBetType = bet; }
    virtual int getBestPuzzleLevel() const { return _bestPuzzleLevel; }
    virtual void setBestPuzzleLevel(int level) { _bestPuzzleLevel = level; }
    /// Owned-skin mask: bit n set = skin n owned (bit 0 unused).
    virtual int getOrbixUnlocked() const { return _orbixUnlocked; }
    virtual void setOrbixUnlocked(int mask) { _orbixUnlocked = mask; }
    virtual bool getIsSoundOn() const { return _isSoundOn; }
    virtual void setIsSoundOn(bool on) { _isSoundOn = on; }
    /// Day number (whole days since 1970-01-01 UTC) of the last day the game was opened.
    virtual int getLastDateOpen() const { return _lastDateOpen; }
    virtual void setLastDateOpen(int day) { _lastDateOpen = day; }
    virtual bool getIsHaveDailyReward() const { return _isHaveDailyReward; }
    virtual void setIsHaveDailyReward(bool waiting) { _isHaveDailyReward = waiting; }
    /// Coin price of one Classic undo.
    virtual int getClassicUndoPrice() const { return _classicUndoPrice; }
    virtual void setClassicUndoPrice(int price) { _classicUndoPrice = price; }
    /// Length of the current run of consecutive days played: the step of the daily bonus, at
    /// least 1 once a new day has been taken.
    virtual int getDaysPlayed() const { return _daysPlayed; }
    virtual void setDaysPlayed(int days) { _daysPlayed = days; }
    virtual bool getShowPowerUpsEnable() const { return _showPowerUpsEnable; }
    virtual void setShowPowerUpsEnable(bool enable) { _showPowerUpsEnable = enable; }
    virtual bool getAutoFastForwardEnable() const { return _autoFastForwardEnable; }
    virtual void setAutoFastForwardEnable(bool enable) { _autoFastForwardEnable = enable; }
    virtual bool getShowRuleEnable() const { return _showRuleEnable; }
    virtual void setShowRuleEnable(bool enable) { _showRuleEnable = enable; }
    /// True when the screen's long side is at least twice its short side.
    virtual bool getIsIphoneX() const { return _isIphoneX; }
    /// The board on screen; set by the board itself, which outlives its use here.
    virtual BaseGame* getBaseGame() const { return _baseGame; }
    virtual void setBaseGame(BaseGame* game) { _baseGame = game; }

    /// The coin balance (this session's change only while the stored balance cannot be read).
    /// It changes through `CoinBalance` only.
    int64_t getTotalCoin();
    /// False while the stored balance exists but cannot be deciphered.
    bool isTotalCoinKnown() const { return _totalCoinKnown; }

    /// Id of the skin in use, 1..20.
    int getCurrentOrbixType();
    /// Selects the skin `id` (1..20) and stores it.
    void setCurrentOrbixType(long id);
    /// Adds skin `id` (1..20) to the owned-skin mask and stores the mask; the caller also sets
    /// `unlocked` on the catalogue entry.
    void unlockOrbix(int id);

    /// Sets the Classic undo price and stores it under "cup" (the undo and the game over change it).
    void saveClassicUndoPrice(int price);

    /// Number of the current continue of a Classic game (1 for a fresh game).
    int getLife() const { return _life; }
    /// Sets the continue number and stores it.
    void setLife(int life);

    /// Sets and stores whether the power-up panel shows in games.
    void enableShowPowerUps(bool enable);
    /// Sets and stores whether a volley speeds up by itself.
    void enableAutoFastForward(bool enable);
    /// Sets and stores whether the Hundred-balls rules show before a game.
    void enableShowRule(bool enable);

    /// Level of the running Classic game.
    int getCurrentLevel() const { return _currentLevel; }
    void setCurrentLevel(int level) { _currentLevel = level; }
    /// Coins paid for one rewarded video: 20, one more every ten Classic levels.
    int getWatchVideoAmount() const;

    /// Points needed for three stars on a Puzzle stage of `blocks` blocks.
    static float calculatePuzzle3StarsPoint(int blocks);
    /// Points needed for two stars on a Puzzle stage of `blocks` blocks.
    static float calculatePuzzle2StarsPoint(int blocks);

    /// Sets where `getCurrentTime` takes the day from (copied); by default nowhere.
    void setTimeSource(TimeSource source) { _timeSource = std::move(source); }
    /// How this launch's ask for the day stands.
    DailyRequest getDailyRequest() const { return _dailyRequest; }
    /// Asks for today's day once per launch: reads "ldk", then sends the time request, or with no
    /// time host and the device clock allowed, takes the device clock's time as the answer at
    /// once. Later calls do nothing.
    void getCurrentTime();
    /// Takes the answer to the time request: on a day later than the last one opened, moves the
    /// streak on (the next day adds one, a gap restarts it at 1), stores "ldk" and, when a
    /// previous day was known, marks a bonus as waiting, stores "NEED_SHOW_TRY" and dispatches
    /// SHOW_DAILY_REWARD_EVENT. Anything else changes nothing. The daily bonus pays step
    /// `getDaysPlayed()` of its ladder.
    void onGetCurrentTimeCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// Ends the waiting bonus: clears the waiting mark and stores "ldk" and "dpl". False, changing
    /// nothing, when no bonus is waiting.
    bool claimDailyReward();

    /// Marks the screen as tall when one side of the director's visible size is at least twice
    /// the other; otherwise leaves the mark as it is. Start-up calls it once.
    void checkIphoneX();
    /// As `checkIphoneX()`, for the given visible size, points.
    void checkIphoneX(const engine::Size& visibleSize);

private:
    friend class CoinBalance;
    /// Tests set a balance up through it (tests/support/ProfileTestAccess.hpp).
    friend struct ProfileTestAccess;

    GameParams();

    /// Sets the balance and stores it at once. Checks nothing and notifies no one: its owner,
    /// `CoinBalance`, does both.
    void setTotalCoin(int64_t coins);

    void load();
    void createNewProfile();
    void loadReturningProfile();
    void loadPowerUpStocks();
    void buildShopOrbixList();
    static void loadSpriteSheets();

    void loadTotalCoin();
    void settleTotalCoin();
    void loadCurrentOrbixType();
    void loadOrbixUnlocked();
    void settleOrbixUnlocked();
    void markOwnedSkins();

    static bool isCurrent(const GameParams* profile);
    void sendCurrentTimeRequest(const std::string& host);
    void takeCurrentTime(const std::string& body);
    void startNewDay(int32_t day);

    static std::optional<int64_t> readEncipheredNumber(const char* key);
    static void saveEncipheredNumber(const char* key, int64_t value);
    static bool isValidOrbixType(int64_t id) { return id >= 1 && id <= ORBIX_COUNT; }

    std::vector<sShopOrbixType> _shopOrbixList;
    std::optional<GameMode> _gameType;
    int _bestLevel = 0;
    int _bestClassicHit = 0;
    int _bestHundredBallsHit = 0;
    int _hundredBallsBetType = 0;
    int _bestPuzzleLevel = 0;
    int _orbixUnlocked = 0;
    bool _isSoundOn = true;
    int _lastDateOpen = 0;
    bool _isHaveDailyReward = false;
    int _classicUndoPrice = Prices::CLASSIC_UNDO;
    int _daysPlayed = 0;
    bool _showPowerUpsEnable = true;
    bool _autoFastForwardEnable = false;
    bool _showRuleEnable = true;
    bool _isIphoneX = false;
    BaseGame* _baseGame = nullptr;
    ProtectedValue _totalCoin;
    bool _totalCoinKnown = true;
    bool _orbixUnlockedKnown = true;
    int _currentLevel = 0;
    ProtectedValue _currentOrbixType{DEFAULT_ORBIX_TYPE};
    int _life = 0;
    TimeSource _timeSource;
    DailyRequest _dailyRequest = DailyRequest::NONE;
};
