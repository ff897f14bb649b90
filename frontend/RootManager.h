#pragma once
// The root object: lives through every scene load and holds the data the
// game reads everywhere (the hint data and the skin catalogue), plus the
// development switches, and the share through the social-sharing service.
// The first root to wake wins for the whole run.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/DataHint.h"
#include "platform/core/Component.h"
#include "platform/share/SocialSharing.h"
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
    // The share in progress: its completion and failure actions (none when
    // no share waits). A new share replaces both.
    std::function<void()> onConnectedShare;
    std::function<void()> onFailedShare;
    // Counts the shares started, so that an answer to a share that a newer
    // one replaced runs nothing.
    int shareSerial = 0;

    // What the game shares and through what. The link and the picture
    // address come from the settings; none: sharing is not available here
    // (a share fails at once, with its failure action).
    struct ShareContent {
        std::string link;
        std::string pictureLink;
        std::string title;  // the product name
    };
    static void UseSharing(std::shared_ptr<engine::SocialSharing> sharing, ShareContent content);
    static constexpr const char* kShareDescription =
        "Join the Best 2019 puzzles game 'Kelvadi' to challenge your brain and your skill. Drag, "
        "Aim and Shot! Nothing can get in your Ball's way! Take a best shot with incredible move "
        "to "
        "break all the block on your phone.";
    // The analytics event of a completed share.
    static constexpr const char* kShareEvent = "SHARE_LINK_COMPLETED";

    void Awake() override;

    // Starts a link share; one of the two actions runs when its result
    // comes back (HandleResult).
    void SocialShare(std::function<void()> onComplete, std::function<void()> onFailed);
    // The service's answer: an error or a cancel runs the failure action, a
    // raw result the completion; no result or no raw text runs nothing. Once
    // one action has run, neither runs again for this share.
    void HandleResult(const std::optional<engine::ShareResult>& result);
    // The service's start-up completion, and what follows it.
    void SetInit();
    void OnInitComplete();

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
