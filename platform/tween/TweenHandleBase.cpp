/*
 * Implements the queries and settings common to tween handles on top of a record found through the
 * manager. Each query or setting looks the record up again by id, and gives a default or does
 * nothing when there is none, so a handle can outlive its tween. Settings write straight into the
 * record; ending a tween is left to the manager.
 */
#include "platform/tween/TweenHandleBase.h"

#include <algorithm>
#include <limits>

#include "platform/tween/TweenManager.h"

namespace engine {

TweenHandleBase::TweenHandleBase(TweenManager& manager, TweenId id)
    : m_manager(&manager), m_id(id) {}

TweenManager* TweenHandleBase::Manager() const {
    return m_manager.Get();
}

TweenRecord* TweenHandleBase::Record() const {
    TweenManager* m = Manager();
    return m ? m->Find(m_id) : nullptr;
}

bool TweenHandleBase::IsActive() const {
    return Record() != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
    const TweenRecord* r = Record();
    // A record found means the manager is alive, so this second lookup needs no check.
    return r && Manager()->IsPlaying(*r);
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0;
    // With 3 loops done of 2 seconds each and 0.5 into the fourth, the result is 6.5 over all
    // loops or 0.5 for the current one.
    const double loops = includeLoops ? static_cast<double>(r->completedLoops) * r->duration : 0.0;
    return static_cast<float>(loops + r->timeInLoop);
}

float TweenHandleBase::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0;
    if (!includeLoops) return r->duration;
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return r->duration * static_cast<float>(r->loops);
}

int TweenHandleBase::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

void TweenHandleBase::Kill(bool complete) {
    if (TweenRecord* r = Record()) Manager()->KillRecord(*r, complete);
}

void TweenHandleBase::DoSetDelay(float seconds) {
    TweenRecord* r = Record();
    if (!r || r->nested || r->captured) return;  // too late once it has started
    // NaN and infinity are tested first and become no delay, as do negatives.
    r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

void TweenHandleBase::DoSetLoops(int loops, LoopType type) {
    TweenRecord* r = Record();
    if (!r || r->nested) return;
    // 0 becomes one loop and anything below -1 becomes -1, the endless form that Duration reports
    // as infinity.
    r->loops = loops == 0 ? 1 : std::max(-1, loops);
    r->loopType = type;
}

void TweenHandleBase::DoSetUpdateUnscaled(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
}

void TweenHandleBase::DoSetTarget(Object& target) {
    if (TweenRecord* r = Record()) {
        r->target = &target;
        r->hasTarget = true;
    }
}

void TweenHandleBase::DoOnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
}

void TweenHandleBase::DoOnStepComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
}

void TweenHandleBase::DoOnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
}

void TweenHandleBase::DoPause() {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = true;
}

void TweenHandleBase::DoPlay() {
    if (TweenRecord* r = Record(); r && !r->nested) r->paused = false;
}

}  // namespace engine
