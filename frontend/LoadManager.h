#pragma once
// The loading scene's progress bar: fills in random steps of 5..19 every
// 0.25 s, then loads the scene "Main".
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

namespace kelvadi {

using namespace engine;

class LoadManager final : public Component {
    KV_COMPONENT(LoadManager)

  public:
    Ref<Slider> loadingSlider;
    float loading = 0;
    RoutineHandle routine;

    void Start() override;
    void LoadSceneGame();
    Routine Loading();

    template <typename V>
    void Reflect(V& v) {
        v("loadingSlider", loadingSlider);
    }
};

// A button helper of the scene: loads the named scene.
class MainMenu final : public Component {
    KV_COMPONENT(MainMenu)

  public:
    void SceneButton_OnClick(const std::string& sceneName);
};

}  // namespace kelvadi
