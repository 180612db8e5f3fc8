/*
 * Keeps one record for each started routine and drives its coroutine frame from one wait to the
 * next. Start stores the record and runs it to its first wait; ResumeDue then walks the records in
 * start order, stops those whose host is gone or inactive, and resumes those Due accepts for the
 * phase. Stopping or finishing frees the frame but leaves the record, with a null handle, until
 * Compact drops it from the list and both maps. The record being run is held in `current`, which
 * is how an awaited child finds its parent.
 */
#include "engine/RoutineScheduler.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/detail/Guarded.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct RoutineRec {
    std::uint64_t id = 0;
    // Shared ownership keeps the handle's address from being reused while byHost has it as a key.
    std::shared_ptr<ObjectHandle> host;  // the hosting component
    Routine::Handle h;
    std::int64_t waitFrame = 0;  // frame in which the current wait began
    bool running = false;
    bool stopRequested = false;
    std::uint64_t child = 0;  // the routine it awaits with co_await, part of it
};

struct SchedulerState {
    // The unique_ptr holds a record at one address while the vector grows, so the raw pointers in
    // both maps and references held across a resume stay valid.
    std::vector<std::unique_ptr<RoutineRec>> routines;  // start order
    // Looked up only, never walked, so their order cannot reach the game.
    std::unordered_map<std::uint64_t, RoutineRec*> byId;
    std::unordered_map<const ObjectHandle*, std::vector<RoutineRec*>> byHost;
    RoutineRec* current = nullptr;
    std::uint64_t nextId = 1;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

Component* HostOf(const RoutineRec& r) {
    return r.host && r.host->ptr ? static_cast<Component*>(r.host->ptr) : nullptr;
}

// The flag is set first, so a second stop of the same record does nothing. An awaited child is
// stopped with its parent, but not the other way round: a parent whose child was stopped finds it
// no longer running and goes on.
void StopRec(RoutineRec& r) {
    if (r.stopRequested) return;
    r.stopRequested = true;
    if (r.child) {
        auto it = S().byId.find(r.child);
        if (it != S().byId.end()) StopRec(*it->second);
    }
    // A running routine stops at its next wait; the frame is freed then.
    if (!r.running && r.h) {
        r.h.destroy();
        r.h = nullptr;
    }
}

void Resume(RoutineRec& r) {
    if (!r.h || r.stopRequested) return;
    auto& s = S();
    // Resumes nest, since a routine may start another that runs inside this call; the outer one
    // becomes current again afterwards.
    auto* prev = s.current;
    s.current = &r;
    r.running = true;
    // Drops the old wait and any predicate it held. A suspension that sets no new wait is left as
    // None, which Due treats like NextFrame.
    r.h.promise().wait = WaitState{};
    r.h.resume();
    r.running = false;
    s.current = prev;
    r.waitFrame = Time::frameCount();
    if (r.h.done()) {
        if (auto err = r.h.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Write(LogLevel::Exception, std::string("Routine: ") + e.what());
            } catch (...) {
                Log::Write(LogLevel::Exception, "Routine: unknown exception");
            }
        }
        r.stopRequested = true;
    }
    // Reached by a finished routine and by one stopped while it ran. StopRec leaves the second
    // kind to this point because a coroutine must be suspended before its frame is destroyed.
    if (r.stopRequested && r.h) {
        r.h.destroy();
        r.h = nullptr;
    }
}

bool Due(RoutineRec& r, WaitKind phase) {
    auto& wait = r.h.promise().wait;
    // A per-frame wait begun in frame 10 is first due in frame 11, so even a wait of zero seconds
    // gives up the rest of the frame.
    const bool later = Time::frameCount() > r.waitFrame;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return phase == WaitKind::NextFrame && later;
        case WaitKind::GameSeconds: return phase == WaitKind::NextFrame && later && Time::time() >= wait.until;
        case WaitKind::RealSeconds:
            return phase == WaitKind::NextFrame && later && Time::realtimeSinceStartup() >= wait.until;
        // Not tied to `later`: a routine looping on this wait runs once in each fixed-step pass,
        // even with several passes in one frame.
        case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::Until: {
            if (phase != WaitKind::NextFrame || !later) return false;
            // Starts false, so an empty predicate, or one that gives no answer, keeps the routine
            // waiting.
            bool ok = false;
            detail::Guarded("WaitUntil", [&] { ok = wait.predicate && wait.predicate(); });
            return ok;
        }
        case WaitKind::Routine: return phase == WaitKind::NextFrame && !RoutineScheduler::Running(wait.routineId);
    }
    return false;
}

}  // namespace

// Takes ownership of the frame and destroys it when the host is inactive. A routine that finishes
// before its first wait still gets a nonzero id, though Running is already false for it.
std::uint64_t RoutineScheduler::Start(Component* host, Routine::Handle h) {
    auto& s = S();
    if (!host->gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!",
                   host->gameObject()->name());
        h.destroy();
        return 0;
    }
    auto rec = std::make_unique<RoutineRec>();
    rec->id = s.nextId++;
    rec->host = host->handle();
    rec->h = h;
    RoutineRec* raw = rec.get();
    s.routines.push_back(std::move(rec));
    s.byId[raw->id] = raw;
    s.byHost[raw->host.get()].push_back(raw);
    const std::uint64_t id = raw->id;
    Resume(*raw);  // runs up to its first wait
    return id;
}

void RoutineScheduler::Stop(std::uint64_t id, const ObjectHandle* host) {
    auto it = S().byId.find(id);
    // An id that belongs to another host is ignored.
    if (it != S().byId.end() && it->second->host.get() == host) StopRec(*it->second);
}

void RoutineScheduler::StopAllOn(const ObjectHandle* host) {
    auto it = S().byHost.find(host);
    if (it == S().byHost.end()) return;
    // By index: stopping one may start nothing, but the list is re-read to be safe.
    for (std::size_t i = 0; i < it->second.size(); ++i) StopRec(*it->second[i]);
}

bool RoutineScheduler::Running(std::uint64_t id) {
    auto it = S().byId.find(id);
    return it != S().byId.end() && it->second->h && !it->second->stopRequested;
}

void RoutineScheduler::ResumeDue(WaitKind phase) {
    auto& list = S().routines;
    // Routines started during this pass are appended past n and get their first look in the next
    // pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        RoutineRec& r = *list[i];
        if (!r.h || r.stopRequested) continue;
        auto* host = HostOf(r);
        // An inactive host ends its routines rather than pausing them; activating it again does
        // not bring them back.
        if (!host || !host->gameObject()->activeInHierarchy()) {
            StopRec(r);
            continue;
        }
        if (Due(r, phase)) Resume(r);
    }
}

void RoutineScheduler::Compact() {
    auto& s = S();
    std::erase_if(s.routines, [&](const std::unique_ptr<RoutineRec>& r) {
        // A routine stopped during its own run keeps its handle until Resume ends, so its record
        // is not dropped under it.
        if (r->h) return false;
        s.byId.erase(r->id);
        auto host = s.byHost.find(r->host.get());
        if (host != s.byHost.end()) {
            std::erase(host->second, r.get());
            if (host->second.empty()) s.byHost.erase(host);
        }
        return true;
    });
}

void RoutineScheduler::Reset() {
    auto& s = S();
    for (auto& r : s.routines)
        if (r->h) {
            r->h.destroy();
            r->h = nullptr;
        }
    s = SchedulerState{};
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (auto& r : S().routines)
        if (r->h && !r->stopRequested) ++n;
    return n;
}

std::uint64_t RoutineScheduler::StartChildOfCurrent(Routine::Handle child) {
    // Set here because await_suspend runs inside the parent's resume. The child is started on the
    // same host, so both fall under the same StopAllOn.
    auto* cur = S().current;
    Component* host = cur ? HostOf(*cur) : nullptr;
    if (!host) {
        child.destroy();
        return 0;
    }
    const std::uint64_t id = Start(host, child);
    cur->child = id;
    return id;
}

// ---------------------------------------------------------------- the waits

bool RoutineHandle::running() const { return RoutineScheduler::Running(id_); }

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.release()};
}
void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    const std::uint64_t id = child ? RoutineScheduler::StartChildOfCurrent(child) : 0;
    // Without a child the parent just waits a frame. Otherwise it resumes in the first NextFrame
    // pass that finds the child over; as the child comes later in the list, one that ends in such
    // a pass frees its parent in the following one.
    parent.promise().wait = id ? WaitState{WaitKind::Routine, 0, {}, id} : WaitState{WaitKind::NextFrame};
}

namespace {
detail::WaitAwaiter Make(WaitKind k, double until = 0, std::function<bool()> p = {}) {
    return detail::WaitAwaiter{WaitState{k, until, std::move(p), 0}};
}
}  // namespace
// The deadline is fixed when the wait is made: 2 seconds asked for at time 5.0 ends in the first
// NextFrame pass where the time is at least 7.0.
detail::WaitAwaiter WaitForSeconds(double s) { return Make(WaitKind::GameSeconds, Time::time() + s); }
detail::WaitAwaiter WaitForSecondsRealtime(double s) { return Make(WaitKind::RealSeconds, Time::realtimeSinceStartup() + s); }
detail::WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
detail::WaitAwaiter WaitForFixedUpdate() { return Make(WaitKind::FixedStep); }
detail::WaitAwaiter WaitForEndOfFrame() { return Make(WaitKind::EndOfFrame); }
detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return Make(WaitKind::Until, 0, std::move(p)); }
detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    return Make(WaitKind::Until, 0, [p = std::move(p)] { return !p(); });
}

}  // namespace engine
