#pragma once
// Multicast events with C#-delegate semantics: handlers in subscription order,
// duplicates allowed, Remove drops the last matching subscription and is harmless
// when there is none, a raise works on the list as it was when it began, and skips a
// handler whose owner (an object or component) was destroyed during that raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// Counts destroys, so a raise notices cheaply whether any happened while it ran.
std::uint64_t DestroyEpoch();
// An object or component destroyed this frame (its memory is held to the frame's end).
bool DestroyedThisFrame(const void* owner);
}  // namespace detail

// Identifies a subscription so it can be removed again: the subscriber (an object or
// a static function's address) and an optional tag for several handlers of one owner.
struct HandlerKey {
    const void* owner = nullptr;
    const void* tag = nullptr;
    HandlerKey() = default;
    HandlerKey(const void* o, const void* t = nullptr) : owner(o), tag(t) {}
    template <class R, class... A>
    HandlerKey(R (*fn)(A...)) : owner(reinterpret_cast<const void*>(fn)) {}
    bool operator==(const HandlerKey&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Snapshots share the subscribed callable, so a handler's own state outlives a raise.
    struct SharedHandler {
        std::shared_ptr<Handler> fn;
        void operator()(Args... args) const { (*fn)(args...); }
    };
    struct Entry {
        HandlerKey key;
        SharedHandler fn;
    };

    void Add(HandlerKey key, Handler fn) {
        Mutable().push_back({key, SharedHandler{std::make_shared<Handler>(std::move(fn))}});
    }
    // A free function is its own key.
    void Add(void (*fn)(Args...)) { Add(HandlerKey(fn), Handler(fn)); }
    void Remove(HandlerKey key) {
        auto& e = Mutable();
        for (auto it = e.rbegin(); it != e.rend(); ++it) {
            if (it->key == key) {
                e.erase(std::next(it).base());
                return;
            }
        }
    }
    void Remove(void (*fn)(Args...)) { Remove(HandlerKey(fn)); }
    // Removes every subscription of one owner, whatever its tag.
    void RemoveOwner(const void* owner) {
        auto& e = Mutable();
        e.erase(std::remove_if(e.begin(), e.end(), [&](const Entry& x) { return x.key.owner == owner; }), e.end());
    }
    bool Contains(HandlerKey key) const {
        return std::any_of(entries_->begin(), entries_->end(), [&](const Entry& x) { return x.key == key; });
    }
    void Clear() { Mutable().clear(); }
    bool Empty() const { return entries_->empty(); }
    std::size_t Count() const { return entries_->size(); }

    // Plain raise: a throwing handler ends the chain and the exception goes to the caller.
    void Invoke(Args... args) const {
        if (entries_->empty()) return;
        auto snapshot = entries_;  // shares the list; a change during the raise copies it
        const std::uint64_t epoch = detail::DestroyEpoch();
        for (auto& e : *snapshot) {
            if (detail::DestroyEpoch() != epoch && detail::DestroyedThisFrame(e.key.owner)) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    // The handlers as they are now, for raises that isolate each handler.
    std::vector<Entry> Snapshot() const { return *entries_; }
    // The same without a copy: the list as it is now, kept unchanged while held.
    std::shared_ptr<const std::vector<Entry>> Share() const { return entries_; }

private:
    // Copy on write: raises share the list, so the every-frame raise allocates nothing,
    // and a handler added or removed during a raise changes a fresh copy.
    std::vector<Entry>& Mutable() {
        if (entries_.use_count() > 1) entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        return *entries_;
    }
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

// Calls every handler by itself; a throwing handler goes to onError and the rest still run.
template <class OnError, class... Args>
void InvokeIsolated(const Event<Args...>& ev, OnError&& onError, std::type_identity_t<Args>... args) {
    if (ev.Empty()) return;
    auto handlers = ev.Share();
    const std::uint64_t epoch = detail::DestroyEpoch();
    for (auto& e : *handlers) {
        if (detail::DestroyEpoch() != epoch && detail::DestroyedThisFrame(e.key.owner)) continue;
        try {
            e.fn(args...);
        } catch (const std::exception& ex) {
            onError(ex);
        } catch (...) {
            onError(std::runtime_error("unknown exception"));
        }
    }
}

}  // namespace engine
