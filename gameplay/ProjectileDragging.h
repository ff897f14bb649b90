#pragma once
// The slingshot of a level: loads a ball from the pool, follows the finger
// while the player pulls back (at most one unit from the rest point),
// launches on release toward the aim point, and plays a skip's automatic
// pull. Every level carries its own.
//
// Its parts: the pouch is this object; the holder is the pouch's parent and
// turns away from the drag; parrentTrn is the rest point and visible rig;
// catapultCenter is the aim point.
#include <vector>

#include "gameplay/BallController.h"
#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

namespace kelvadi {

class ProjectileDragging final : public engine::Component {
    KV_COMPONENT(ProjectileDragging)

  public:
    engine::Ref<engine::LineRenderer> catapultLineFront;
    engine::Ref<engine::LineRenderer> catapultLineBack;
    engine::Ref<engine::GameObject> catapultCenter;
    engine::Ref<engine::Transform> m_spring;
    engine::Ref<engine::Transform> spring_1;
    engine::Ref<engine::Transform> spring_2;
    engine::Ref<BallController> ballController;
    bool clickedOn = false;
    bool shootBall = false;
    float speed = 4;
    engine::SequenceHandle m_sequence;
    bool isBallCanSpawn = false;
    engine::Ref<engine::GameObject> objBall;
    engine::Ref<engine::LineRenderer> m_linerender;
    engine::LayerMask layerItem;
    engine::Ref<engine::Transform> parrentTrn;
    bool isUsingSkip = false;
    bool lockDraging = false;
    bool isLockDownTouch = false;
    float timeStartLevel = 0;
    bool fisrtShoot = false;
    engine::Vec3 startPosDrag;
    std::vector<std::string> sprTextureDrags;
    engine::Ref<engine::SpriteRenderer> sprDraging;

    void GetBall();
    void DestroyBall();
    // `pull` (0..1] is how far the pouch is drawn back; a skip draws it the
    // whole unit.
    void SetPosDrag(float pull = 1.0f);
    // Seconds the automatic pull of SetPosDrag takes: the level's hint
    // `timeStart`, 0.5 s when it has none.
    float AutomaticPullDuration() const;
    void Dragging();
    void LineRendererSetup();
    void LineRendererUpdate();
    bool IsPointerOverUIObject() const;
    void GetMouseDown();
    void GetMouseUp();
    void DisableTutLevel1();
    // The trajectory preview of this frame, then Dragging().
    void DrawProjectileLine();

    // The holder (the pouch's parent), or nullptr.
    engine::Transform* Holder() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    template <typename V>
    void Reflect(V& v) {
        v("catapultLineFront", catapultLineFront);
        v("catapultLineBack", catapultLineBack);
        v("catapultCenter", catapultCenter);
        v("m_spring", m_spring);
        v("spring_1", spring_1);
        v("spring_2", spring_2);
        v("speed", speed);
        v("m_linerender", m_linerender);
        v("layerItem", layerItem);
        v("parrentTrn", parrentTrn);
        v("sprTextureDrags", sprTextureDrags);
        v("sprDraging", sprDraging);
    }

  private:
    void Launch();
    void ReleaseAfterAutomaticPull();
    engine::Vec3 ScreenToWorld(engine::Vec2 screen) const;
    // The finger's world point this frame (where it came up, in the frame
    // of a release).
    engine::Vec3 PointerWorld() const;
    // This frame's press went down on a UI control.
    bool PressLandedOnUi() const;
    void DrawPreviewPath(engine::Vec3 pouch, engine::Vec3 aim);
    void DrawDeveloperView(engine::Vec3 pouch, engine::Vec3 aim);
};

}  // namespace kelvadi
