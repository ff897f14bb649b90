#pragma once
// Chooses the play background by how far the player has come (not by the
// level being played): one picture per third of the levels.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

namespace kelvadi {

class BGManager final : public engine::Component {
    KV_COMPONENT(BGManager)

  public:
    engine::Ref<engine::SpriteRenderer> spriteRender;
    // Sprite names: [0] the first third and the home screen, [1] the second
    // third, [2] the last third.
    std::vector<std::string> bg_list;

    // The background index for the highest unlocked level `unlocked` of
    // `maxLevel` levels.
    static int BackgroundIndex(int unlocked, int maxLevel);

    // Shows the background of the player's highest unlocked level.
    void initBackground();
    // Shows background [0].
    void ResetBG();

    template <typename V>
    void Reflect(V& v) {
        v("spriteRender", spriteRender);
        v("bg_list", bg_list);
    }

  private:
    void Show(int index);
};

}  // namespace kelvadi
