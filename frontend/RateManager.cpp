/*
 * Redraws the whole star row on each choice, so a lower choice also puts out stars lit before.
 */
#include "frontend/RateManager.h"

#include "platform/core/GameObject.h"

namespace kelvadi {

void RateManager::Start() {
    Clicked(0);
}

void RateManager::Clicked(int id) {
    // Both sprites are indexed below.
    if (imgSprite.size() < 2) return;
    for (size_t i = 0; i < imageStar.size(); ++i)
        if (engine::UiImage* star = imageStar[i].Get())
            star->sprite = imgSprite[static_cast<int>(i) < id ? 1 : 0];
}

void RateManager::ClickedStar(const engine::GameObject* star) {
    if (!star) return;
    for (size_t i = 0; i < imageStar.size(); ++i)
        if (imageStar[i] && &imageStar[i]->gameObject() == star) {
            // Index to count: the star at index 2 lights three.
            Clicked(static_cast<int>(i) + 1);
            return;
        }
}

}  // namespace kelvadi
