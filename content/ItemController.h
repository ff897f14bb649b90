#pragma once
// What a placed level object is and how it hangs in the level: blocks, pins,
// stars, extra-ball and direction-ball pick-ups. Prepares the object's body
// and decoration the first time it is enabled in a level, keeps pinned and
// moving objects in motion, and handles whatever enters its trigger (stars
// collected, extra balls released, flying balls redirected). Target objects
// register themselves with the level's counters here.
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/RuntimeState.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace kelvadi {

class ItemController final : public engine::Component {
    KV_COMPONENT(ItemController)

  public:
    // Values are the places in the list, from 0 (EXTRA_BALL 0 ... STAR 8).
    KV_NESTED_ENUM(TYPE_OBJECT, EXTRA_BALL, DIRECTION_BALL, BLOCK_DESTROY, BLOCK_PUSH,
                   BLOCK_IMPASSABLE, BLOCK_TRAP, PIN, PIN_ROTATE, STAR)
    KV_NESTED_ENUM(TYPE_PIN, NONE, PIN, PIN_ROTATE, PIN_MOVE)

    // speedMove as loaded when the level file does not set it. Read through
    // SpeedMove(), which takes it as 1; the level validator refuses it on
    // pick-ups, whose speed every later bounce of the ball keeps. A NaN,
    // because the field reader never yields one: every number a file can
    // hold (-1 included) reads as set.
    static constexpr float kSpeedMoveUnset = std::numeric_limits<float>::quiet_NaN();

    TYPE_OBJECT m_Type_Object = TYPE_OBJECT::EXTRA_BALL;
    TYPE_PIN m_TypePin = TYPE_PIN::NONE;
    // Launch direction of pick-ups: from the object's centre towards it.
    engine::Ref<engine::SpriteRenderer> sprite_arrow;
    engine::Ref<engine::Rigidbody2D> m_rigidbody2D;
    engine::Ref<engine::GameObject> pin_object;
    engine::Ref<engine::GameObject> pin_rotate_object;
    bool extra_ball_hidden = false;
    engine::Ref<engine::SpriteRenderer> extra_ball_sprite;
    engine::Ref<engine::CircleCollider2D> circleExtraBall;
    int currentAngleRotate = 0;
    bool freezePin = false;
    bool isRotatePin = false;
    std::vector<engine::Ref<engine::Transform>> posList;
    std::vector<engine::Vec3> wayPoints;
    float speedMove = kSpeedMoveUnset;
    float speedRotate = 1;
    bool isChangedDirectionWhenBallCollision = false;
    engine::Ref<engine::GameObject> objDirectionArrow;
    std::vector<float> angleRotate;
    bool clockwise = true;

    // The speed the object gives: 1 when the level leaves speedMove unset.
    float SpeedMove() const { return IsSpeedMoveSet() ? speedMove : 1.0f; }
    bool IsSpeedMoveSet() const { return !std::isnan(speedMove); }
    // Seconds of one PIN_MOVE round, from the waypoints and speedMove; 0
    // without a usable path.
    float PathDuration() const;

    // Starts the PIN_MOVE path (only for that attachment).
    void MoveObject();
    // A push block has fallen into an exit: let the play controller decide,
    // then leave play. Other kinds ignore it.
    void CheckPushCollison();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    template <typename V>
    void Reflect(V& v) {
        // The kind decides everything else; a default would turn a forgotten
        // line into a pick-up.
        if constexpr (requires { v.Require("m_Type_Object"); }) v.Require("m_Type_Object");
        v("m_Type_Object", m_Type_Object);
        v("m_TypePin", m_TypePin);
        v("sprite_arrow", sprite_arrow);
        v("m_rigidbody2D", m_rigidbody2D);
        v("pin_object", pin_object);
        v("pin_rotate_object", pin_rotate_object);
        v("extra_ball_hidden", extra_ball_hidden);
        v("extra_ball_sprite", extra_ball_sprite);
        v("circleExtraBall", circleExtraBall);
        v("currentAngleRotate", currentAngleRotate);
        v("freezePin", freezePin);
        v("isRotatePin", isRotatePin);
        v("posList", posList);
        v("speedMove", speedMove);
        v("speedRotate", speedRotate);
        v("isChangedDirectionWhenBallCollision", isChangedDirectionWhenBallCollision);
        v("objDirectionArrow", objDirectionArrow);
        v("angleRotate", angleRotate);
        v("clockwise", clockwise);
    }

  private:
    void SetUpOnce();
    void ShowTurningArrows();
    void StartOrbit();
    void HandleStar(engine::GameObject& other);
    void HandleDirectionBall(engine::GameObject& other);
    void HandleExtraBall(engine::GameObject& other);
    engine::Vec3 ArrowDirection() const;

    // Set-up runs once per placed instance: pausing hides the level and
    // showing it again must not count targets twice or restart the motion.
    struct SetUp {
        bool done = false;
    };
    engine::RuntimeState<SetUp> m_setUp;
};

}  // namespace kelvadi
