#pragma once
// The rating dialog's star row: the stars light up to the one the player
// tapped. They only show the choice; nothing keeps or sends it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

class RateManager final : public engine::Component {
    KV_COMPONENT(RateManager)

  public:
    std::vector<std::string> imgSprite;                   // [0] unlit star, [1] lit star
    std::vector<engine::Ref<engine::UiImage>> imageStar;  // in display order

    template <typename V>
    void Reflect(V& v) {
        v("imgSprite", imgSprite);
        v("imageStar", imageStar);
    }

    void Start() override;
    // Lights the stars before position `id` (Clicked(3): the first three).
    void Clicked(int id);
    // A star's own button: lights the row up to that star (a star that is
    // not in the row changes nothing).
    void ClickedStar(const engine::GameObject* star);
};

}  // namespace kelvadi
