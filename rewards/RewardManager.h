#pragma once
// The game's one reward popup: a titled panel that shows either a message or
// a ball skin (picture, "Feet" value, a line). The hub, the point exchange,
// sharing, the lucky wheel and the free offer announce through it what the
// player received. Every show call switches the popup on and sets isWinner;
// none hides it. Its close control (UI action "CloseRewardPopup") hides it
// and calls CloseWinner with the scene's lucky wheel (the component that is
// a SpinCloser): when the wheel asked for it (isWinner), the wheel slides
// away and the results follow.
#include <functional>
#include <string>

#include "data/UserEmpty.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "rewards/SkillObject.h"

namespace kelvadi {

// What closing the popup needs of the lucky wheel (WheelSlotsMachine
// implements it): slide away, then run the action once.
class SpinCloser {
  public:
    virtual void CloseSpin(std::function<void()> onCompleted) = 0;

  protected:
    ~SpinCloser() = default;
};

class RewardManager final : public engine::Component {
    KV_COMPONENT(RewardManager)

  public:
    static constexpr const char* kMessageTitle = "MESSENGE";
    static constexpr const char* kRewardTitle = "CONGRATULATION";
    static constexpr const char* kInformationTitle = "INFORMATION";
    static constexpr const char* kSkillLine = "You have received success";

    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::GameObject> messenger;
    engine::Ref<engine::Text> txt_content;
    engine::Ref<engine::GameObject> skill;
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::UiImage> iconFeed;
    engine::Ref<engine::Text> txt_feed;
    engine::Ref<engine::Text> txt_content_Icon;
    engine::Ref<engine::GameObject> EffectSucc;
    bool isWinner = false;

    template <typename V>
    void Reflect(V& v) {
        v("txt_title", txt_title);
        v("messenger", messenger);
        v("txt_content", txt_content);
        v("skill", skill);
        v("imgIcon", imgIcon);
        v("iconFeed", iconFeed);
        v("txt_feed", txt_feed);
        v("txt_content_Icon", txt_content_Icon);
        v("EffectSucc", EffectSucc);
        v("isWinner", isWinner);
    }

    // "MESSENGE": the message view with `mess`.
    void showMessenger(const std::string& mess, bool isWin);
    // "CONGRATULATION": the message view with `mess`; isEffect replays the
    // success effect.
    void showReward(const std::string& mess, bool isEffect, bool isWin);
    // "CONGRATULATION": the skin view of `type_ball` with "You have received
    // success". Returns the catalogue record, or nullptr (views unchanged)
    // when the catalogue has no such skin.
    const SkillObject* showSkill(UserEmpty::TYPE_INAPP type_ball, bool isWin);
    // "INFORMATION": the skin view with the skin's name as the line.
    const SkillObject* showInfomation(UserEmpty::TYPE_INAPP type_ball, bool isWin);
    // When isWinner: closes the wheel, then opens the results (LaterRate)
    // and clears isWinner. Otherwise nothing; an open wheel stays open.
    void CloseWinner(SpinCloser* wheel);

    void Awake() override;

  private:
    void Show(const char* title, bool isWin);
    // The skin view of `record`.
    void ShowSkinView(const SkillObject& record, const std::string& line);
    void Close();  // the close control
};

}  // namespace kelvadi
