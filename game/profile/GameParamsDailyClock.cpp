// The daily clock of the profile: the day asked once per launch, the streak, the waiting bonus.
#include "profile/GameParams.hpp"

#include "profile/CurrentTimeBody.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/HttpClient.hpp"
#include "engine/io/HttpResponse.hpp"
#include "engine/io/UserDefault.hpp"

#include <limits>

namespace {

// The service's URL under `host`, one trailing "/" dropped.
std::string currentTimeUrl(std::string host) {
    if (!host.empty() && host.back() == '/') host.pop_back();
    return host + GameParams::CURRENT_TIME_PATH;
}

// The streak on the day after `streak`: a damaged one (below 1) restarts the run.
int nextStreak(int streak) {
    if (streak < 1) return 1;
    return streak == std::numeric_limits<int>::max() ? streak : streak + 1;
}

} // namespace

void GameParams::getCurrentTime() {
    if (_dailyRequest != DailyRequest::NONE) return;
    _lastDateOpen = engine::UserDefault::getInstance()->getIntegerForKey(LAST_DATE_OPEN_KEY, 0);
    if (!_timeSource.host.empty()) {
        sendCurrentTimeRequest(_timeSource.host);
    } else if (_timeSource.deviceClock) {
        // The same reading as an answer from the service, so a clock set back gains nothing.
        takeCurrentTime(std::to_string(engine::DeviceClock::now()));
    }
}

void GameParams::sendCurrentTimeRequest(const std::string& host) {
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl(currentTimeUrl(host));
    request->setTag(CURRENT_TIME_TAG);
    // A profile dropped meanwhile (a fresh one was loaded) takes no answer.
    engine::RefPtr<GameParams> self(this);
    request->setResponseCallback([self](engine::HttpClient* client, engine::HttpResponse* response) {
        if (isCurrent(self.get())) self->onGetCurrentTimeCompleted(client, response);
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(CURRENT_TIME_CONNECT_TIMEOUT);
    client->setTimeoutForRequest(CURRENT_TIME_REQUEST_TIMEOUT);
    _dailyRequest = DailyRequest::ASKED;
    client->sendImmediate(request);
}

void GameParams::onGetCurrentTimeCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
        _dailyRequest = DailyRequest::FAILED;
        return;
    }
    takeCurrentTime(response->getResponseDataString());
}

void GameParams::takeCurrentTime(const std::string& body) {
    CurrentTimeBody::Reading reading = CurrentTimeBody::read(body, engine::DeviceClock::now());
    switch (reading.verdict) {
    case CurrentTimeBody::Verdict::FAILED:
        _dailyRequest = DailyRequest::FAILED;
        return;
    case CurrentTimeBody::Verdict::REJECTED:
        _dailyRequest = DailyRequest::REJECTED;
        return;
    case CurrentTimeBody::Verdict::DAY:
        break;
    }
    // The same day, or an earlier one (a clock set back), grants nothing.
    if (reading.day <= _lastDateOpen) {
        _dailyRequest = DailyRequest::SAME_DAY;
        return;
    }
    startNewDay(reading.day);
}

// Everything is stored before the event goes out, so that its listeners see the whole new day.
void GameParams::startNewDay(int32_t day) {
    bool dayKnown = _lastDateOpen >= 1;
    _daysPlayed = static_cast<int64_t>(day) - _lastDateOpen == 1 ? nextStreak(_daysPlayed) : 1;
    _lastDateOpen = day;
    _dailyRequest = DailyRequest::NEW_DAY;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (dayKnown) store->setBoolForKey(NEED_SHOW_TRY_KEY, true);
    store->setIntegerForKey(LAST_DATE_OPEN_KEY, day);
    store->flush();
    if (!dayKnown) return;
    _isHaveDailyReward = true;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SHOW_DAILY_REWARD_EVENT);
}

bool GameParams::claimDailyReward() {
    if (!_isHaveDailyReward) return false;
    _isHaveDailyReward = false;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(LAST_DATE_OPEN_KEY, _lastDateOpen);
    store->setIntegerForKey(DAYS_PLAYED_KEY, _daysPlayed);
    store->flush();
    return true;
}
