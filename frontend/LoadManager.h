#pragma once
// The loading scene's progress bar: fills in random steps of 5..19 every
// 0.25 s, then loads the scene "Main".
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

namespace kelvadi {

class LoadManager final : public engine::Component {
    KV_COMPONENT(LoadManager)

  public:
    engine::Ref<engine::Slider> loadingSlider;
    float loading = 0;
    engine::RoutineHandle routine;

    void Start() override;
    void LoadSceneGame();
    engine::Routine Loading();

    template <typename V>
    void Reflect(V& v) {
        v("loadingSlider", loadingSlider);
    }
};

// A button helper of the scene: loads the named scene.
class MainMenu final : public engine::Component {
    KV_COMPONENT(MainMenu)

  public:
    void SceneButton_OnClick(const std::string& sceneName);
};

}  // namespace kelvadi
