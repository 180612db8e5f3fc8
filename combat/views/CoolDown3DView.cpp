/*
 * Counts the time given to ShowTimer down by one per second tick and shows the container only
 * while some is left.
 */
#include "combat/views/CoolDown3DView.h"

#include "core/frame/FrameUpdateEvent.h"
#include "core/text/TextFormater.h"
#include "engine/render/Renderers.h"

namespace qel {

void CoolDown3DView::ShowTimer(float leftTime) {
    leftTime_ = leftTime;
    Refresh();
}

void CoolDown3DView::OnEnable() {
    // Removing first keeps one handler per view; a second would take off two seconds per tick.
    FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this));
    FrameUpdateEvent::OnSecondTick.Add(engine::HandlerKey(this), [this] { Tick(); });
}

void CoolDown3DView::OnDisable() { FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this)); }

void CoolDown3DView::Tick() {
    leftTime_ -= 1;
    Refresh();
}

void CoolDown3DView::Refresh() {
    if (auto* c = container.get()) c->SetActive(leftTime_ > 0);
    if (auto* t = text.get()) t->text = TextFormater::SecondsFormaterSmart(leftTime_, true);
}

}  // namespace qel
