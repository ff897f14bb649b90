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

using namespace engine;

class ProjectileDragging final : public Component {
    KV_COMPONENT(ProjectileDragging)

  public:
    Ref<LineRenderer> catapultLineFront;
    Ref<LineRenderer> catapultLineBack;
    Ref<GameObject> catapultCenter;
    Ref<Transform> m_spring;
    Ref<Transform> spring_1;
    Ref<Transform> spring_2;
    Ref<BallController> ballController;
    bool clickedOn = false;
    bool shootBall = false;
    float speed = 4;
    SequenceHandle m_sequence;
    bool isBallCanSpawn = false;
    Ref<GameObject> objBall;
    Ref<LineRenderer> m_linerender;
    LayerMask layerItem;
    Ref<Transform> parrentTrn;
    bool isUsingSkip = false;
    bool lockDraging = false;
    bool isLockDownTouch = false;
    float timeStartLevel = 0;
    bool fisrtShoot = false;
    Vec3 startPosDrag;
    std::vector<std::string> sprTextureDrags;
    Ref<SpriteRenderer> sprDraging;

    void GetBall();
    void DestroyBall();
    // `pull` (0..1] is how far the pouch is drawn back; a skip draws it the
    // whole unit.
    void SetPosDrag(float pull = 1.0f);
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
    Transform* Holder() const;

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
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The finger's world point this frame (where it came up, in the frame
    // of a release).
    Vec3 PointerWorld() const;
    // This frame's press went down on a UI control.
    bool PressLandedOnUi() const;
    void DrawPreviewPath(Vec3 pouch, Vec3 aim);
    void DrawDeveloperView(Vec3 pouch, Vec3 aim);
};

}  // namespace kelvadi
