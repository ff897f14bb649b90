#pragma once
// The free offer inside the results screen's bonus panel: a free hint or a
// free skip for watching a rewarded video. Until videos can be shown, the
// offer's button says that none is available and grants nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class TryFreeManager final : public engine::Component {
    KV_COMPONENT(TryFreeManager)

  public:
    static constexpr const char* kHintTitle = "FREE HINT  <sprite=0>";
    static constexpr const char* kSkipTitle = "FREE SKIP  <sprite=0>";
    static constexpr float kMessageSeconds = 3;

    engine::Ref<engine::GameObject> root_TryFree;
    engine::Ref<engine::GameObject> GiftObject;
    engine::Ref<engine::Text> txt_title;  // rich text; its one picture is the offer's symbol
    engine::Ref<engine::GameObject> skip;
    engine::Ref<engine::GameObject> hint;
    bool isHint = true;

    template <typename V>
    void Reflect(V& v) {
        v("root_TryFree", root_TryFree);
        v("GiftObject", GiftObject);
        v("txt_title", txt_title);
        v("skip", skip);
        v("hint", hint);
        v("isHint", isHint);
    }

    // Prepares the offer of a hint (true) or a skip (false).
    void InitBonus(bool ishint);
    // The offer's button (UI action "TryFreeOffer").
    void OnClicked();

    void Awake() override;
};

}  // namespace kelvadi
