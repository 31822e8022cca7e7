/*
 * Queues changes to Box2D bodies and carries them out when apply runs for their moment. Each
 * tracked body has one entry holding its latest wish, and a pending set per moment holds the ids
 * with something to do; ask fills both, apply and release clear them.
 */
#include "board/BodyChanges.hpp"

BodyChanges::Id BodyChanges::track(b2Body* body, Moment moment) {
    Id id = _next++;
    _entries.emplace(id, Entry{body, moment});
    return id;
}

void BodyChanges::setEnabled(Id id, bool enabled) {
    ask(id, enabled ? Wish::ENABLE : Wish::DISABLE);
}

void BodyChanges::setEnabledNow(Id id, bool enabled) {
    auto found = _entries.find(id);
    if (found == _entries.end()) return;
    Entry& entry = found->second;
    // The id must leave the pending set too: apply treats a wish of NONE as a disable, so a
    // leftover id would switch the body off again.
    pendingAt(entry.moment).erase(id);
    entry.wish = Wish::NONE;
    entry.body->SetEnabled(enabled);
}

void BodyChanges::destroy(Id id) {
    ask(id, Wish::DESTROY);
}

void BodyChanges::ask(Id id, Wish wish) {
    auto found = _entries.find(id);
    if (found == _entries.end()) return;
    Entry& entry = found->second;
    // A body let go of for destruction stays let go of.
    if (entry.wish == Wish::DESTROY) return;
    entry.wish = wish;
    pendingAt(entry.moment).insert(id);
}

void BodyChanges::release(Id id) {
    auto found = _entries.find(id);
    if (found == _entries.end()) return;
    const Entry& entry = found->second;
    pendingAt(entry.moment).erase(id);
    if (entry.wish == Wish::DESTROY) entry.body->GetWorld()->DestroyBody(entry.body);
    _entries.erase(found);
}

void BodyChanges::apply(Moment moment) {
    std::set<Id> due;
    // Ids rise with each track call and std::set iterates them in ascending order, which gives
    // creation order.
    due.swap(pendingAt(moment));
    for (Id id : due) {
        auto found = _entries.find(id);
        if (found == _entries.end()) continue;
        Entry& entry = found->second;
        if (entry.wish == Wish::DESTROY) {
            entry.body->GetWorld()->DestroyBody(entry.body);
            _entries.erase(found);
            continue;
        }
        entry.body->SetEnabled(entry.wish == Wish::ENABLE);
        entry.wish = Wish::NONE;
    }
}
