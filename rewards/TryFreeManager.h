#pragma once
// The free offer inside the results screen's bonus panel: on bonus levels, a
// free hint or a free skip for watching a rewarded video. It can be taken
// once per showing of the results screen; the reward is announced by the
// reward popup.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/RewardManager.h"

namespace kelvadi {

class TryFreeManager final : public engine::Component {
    KV_COMPONENT(TryFreeManager)

  public:
    // Two spaces before the symbol; sprites 0 and 1 of the title's set are
    // the hint and the skip symbols.
    static constexpr const char* kHintTitle = "FREE HINT  <sprite=0>";
    static constexpr const char* kSkipTitle = "FREE SKIP  <sprite=1>";
    static constexpr const char* kHintReward = "You have received +1 HINT";
    static constexpr const char* kSkipReward = "You have received +1 SKIP";

    engine::Ref<engine::GameObject> root_TryFree;
    engine::Ref<engine::GameObject> GiftObject;
    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::GameObject> skip;
    engine::Ref<engine::GameObject> hint;
    bool isHint = true;
    // The popup that announces the reward; unset: the hub's.
    engine::Ref<RewardManager> rewardManager;

    template <typename V>
    void Reflect(V& v) {
        v("root_TryFree", root_TryFree);
        v("GiftObject", GiftObject);
        v("txt_title", txt_title);
        v("skip", skip);
        v("hint", hint);
        v("isHint", isHint);
        v("rewardManager", rewardManager);
    }

    // Prepares the offer of a hint (true) or a skip (false).
    void InitBonus(bool ishint);
    // The offer's button (UI action "TryFreeOffer"): asks for a video.
    void OnClicked();

    void Awake() override;

  private:
    // The video paid out: one more hint or skip, stored, shown, announced.
    void GiveReward(bool forHint);
    RewardManager* Popup() const;
};

}  // namespace kelvadi
