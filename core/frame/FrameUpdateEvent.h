#pragma once
// One hidden object, kept for the whole run, that turns the engine's frame, after-frame
// and physics-step calls into static events, plus ticks every 1 s, 0.5 s and 60 s of game time.
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

class FrameUpdateEvent : public engine::Component {
public:
    // Subscribing creates the host; unsubscribing never does.
    class HostedEvent {
    public:
        void Add(engine::HandlerKey key, std::function<void()> fn);
        void Add(void (*fn)());
        void Remove(engine::HandlerKey key);
        void Remove(void (*fn)());
        engine::Event<>& raw();

    private:
        friend class FrameUpdateEvent;
        explicit HostedEvent(int slot) : slot_(slot) {}
        int slot_;
    };

    static HostedEvent OnUpdate;
    static HostedEvent OnLateUpdate;
    static HostedEvent OnFixedUpdate;
    static HostedEvent OnSecondTick;
    static HostedEvent OnHalfSecondTick;
    static HostedEvent OnMinuteTick;

    static void CheckInstance();
    static FrameUpdateEvent* instance();

    // Time left to each tick's next firing.
    static float currentTime();
    static float currentTimeHalf();
    static float currentTimeMinute();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace qel
