/*
 * Builds up a sequence by passing each request, with the sequence's id, on to the tween manager,
 * which does the placing. The handle keeps no timeline of its own, and once the manager is gone
 * the calls do nothing. Each call returns a copy of the handle, so calls can be chained.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/TweenManager.h"

namespace engine {

SequenceHandle SequenceHandle::Append(const TweenHandleBase& tween) {
    // Ids only count within one manager, so a tween of another is skipped. Testing m first also
    // keeps two handles without a manager from matching as null.
    if (TweenManager* m = Manager(); m && tween.Manager() == m)
        m->SequenceAdd(m_id, tween.m_id, TweenManager::Placement::Append, 0);
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandleBase& tween) {
    if (TweenManager* m = Manager(); m && tween.Manager() == m)
        m->SequenceAdd(m_id, tween.m_id, TweenManager::Placement::Join, 0);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float atTime, const TweenHandleBase& tween) {
    if (TweenManager* m = Manager(); m && tween.Manager() == m)
        m->SequenceAdd(m_id, tween.m_id, TweenManager::Placement::Insert, atTime);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) m->SequenceAddInterval(m_id, seconds, false);
    return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) {
    if (TweenManager* m = Manager()) m->SequenceAddInterval(m_id, seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->SequenceAddCallback(m_id, std::move(callback), true, 0);
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) {
    if (TweenManager* m = Manager())
        m->SequenceAddCallback(m_id, std::move(callback), false, atTime);
    return *this;
}

}  // namespace engine
