/*
 * Combines the CanvasGroup settings that apply to an object by walking from it up through its
 * parents. The walk ends at the root canvas, whose own group still counts; a nested canvas does
 * not end it. With no enabled group on the way, alpha is 1 and both switches allow.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

template <typename F>
void ForEachGroupUp(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) f(*g);
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

void CanvasGroup::SetInteractable(bool value) {
    // Only a real change is reported, so setting the same value again does not cause a new layout.
    if (value != m_interactable) transform().NoteLayoutChange();
    m_interactable = value;
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value != m_blocksRaycasts) transform().NoteLayoutChange();
    m_blocksRaycasts = value;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.m_interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.m_blocksRaycasts; });
    return ok;
}

}  // namespace engine
