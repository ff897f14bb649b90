#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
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

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
