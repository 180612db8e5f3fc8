#pragma once
// The cards of the open units outside the squad, by unit id, made once from a row template
// and reused: a unit that leaves the squad takes over the card of the unit that came in, and
// a card whose unit joined the squad another way waits, switched off, for the next unit that
// needs one. Keyed by id, so walks run in id order, never in address order.
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace qel {

template <class Card>
class OutsideCardList {
public:
    Card* Find(int id) const {
        auto it = cards_.find(id);
        return it == cards_.end() ? nullptr : it->second.get();
    }
    bool Contains(int id) const { return cards_.count(id) != 0; }
    void Store(int id, Card* card) { cards_[id] = card; }
    void Remove(int id) { cards_.erase(id); }
    void Clear() {
        cards_.clear();
        spares_.clear();
    }
    const std::map<int, engine::Ref<Card>>& Cards() const { return cards_; }
    std::size_t SpareCount() const { return spares_.size(); }

    // The card under newId now shows wasId and is kept under it.
    void Rekey(int newId, int wasId) {
        auto it = cards_.find(newId);
        if (it == cards_.end()) return;
        engine::Ref<Card> card = it->second;
        cards_.erase(it);
        if (auto* c = card.get()) c->UpdateItem(wasId);
        cards_[wasId] = card;
    }

    // Makes the list show exactly `outside`: cards of units now in the squad become spares,
    // units without a card take a spare or a new one from `make` (which binds it and shows
    // the unit). With `refresh` the kept cards show their unit again (level, power, dot).
    void Sync(const std::vector<int>& outside, const std::function<Card*(int)>& make, bool refresh) {
        for (auto it = cards_.begin(); it != cards_.end();) {
            if (std::find(outside.begin(), outside.end(), it->first) == outside.end()) {
                if (auto* c = it->second.get()) {
                    c->gameObject()->SetActive(false);
                    spares_.push_back(it->second);
                }
                it = cards_.erase(it);
            } else {
                ++it;
            }
        }
        for (int id : outside) {
            if (auto* kept = Find(id)) {
                if (refresh) kept->UpdateItem(id);
                continue;
            }
            Card* card = nullptr;
            while (!card && !spares_.empty()) {
                card = spares_.back().get();
                spares_.pop_back();
            }
            if (card) {
                card->gameObject()->SetActive(true);
                card->UpdateItem(id);
            } else {
                card = make(id);
            }
            if (card) cards_[id] = card;
        }
    }

private:
    std::map<int, engine::Ref<Card>> cards_;
    std::vector<engine::Ref<Card>> spares_;
};

}  // namespace qel
