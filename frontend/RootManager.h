#pragma once
// The root object: lives through every scene load and holds the data the
// game reads everywhere (the hint data and the skin catalogue), plus the
// development switches. The first root to wake wins for the whole run.
#include "data/DataHint.h"
#include "platform/core/Component.h"
#include "rewards/SkillData.h"

namespace kelvadi {

class RootManager final : public engine::Component {
    KV_COMPONENT(RootManager)

  public:
    static inline engine::Ref<RootManager> InstanceRoot;

    DataHint dataHint;
    SkillData skillData;
    bool isClearPlayer = false;
    bool isLogEnabled = false;  // true switches the debug log off
    bool isShowLine = false;    // developer view of the aiming preview
    bool isUnlockedLevel = false;

    void Awake() override;

    template <typename V>
    void Reflect(V& v) {
        v("isClearPlayer", isClearPlayer);
        v("isLogEnabled", isLogEnabled);
        v("isShowLine", isShowLine);
        v("isUnlockedLevel", isUnlockedLevel);
    }

    // Reads the two data assets through the engine's resources; a missing or
    // broken asset is logged and leaves that data empty.
    void LoadData();
};

}  // namespace kelvadi
