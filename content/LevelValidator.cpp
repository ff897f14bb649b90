#include "content/LevelValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/ItemController.h"
#include "data/GameConst.h"
#include "data/GameLayers.h"
#include "gameplay/LevelController.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvadi {
namespace {

using namespace engine;

bool Near(Vec2 a, Vec2 b) {
    return Vec2::Distance(a, b) < 1e-4f;
}

bool Plain(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return std::fabs(t.rotation()) < 1e-4f && std::fabs(s.x - 1) < 1e-4f &&
           std::fabs(s.y - 1) < 1e-4f;
}

// World bounds of a collider as placed in the file (a turned shape gets the
// box around it, so an overlap test on these errs towards refusing).
struct Bounds {
    Vec2 min, max;
    bool valid = false;
    void Add(Vec2 p) {
        if (!valid) {
            min = max = p;
            valid = true;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Overlaps(const Bounds& o) const {
        return valid && o.valid && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
};

Bounds BoundsOf(const Collider2D& c) {
    Bounds b;
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 h = box->size * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            b.Add(t.TransformPoint(c.offset + corner));
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const Vec3 s = t.lossyScale();
        const float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vec2 centre = t.TransformPoint(c.offset);
        b.Add(centre - Vec2{r, r});
        b.Add(centre + Vec2{r, r});
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (Vec2 p : polygon->points) b.Add(t.TransformPoint(c.offset + p));
    }
    return b;
}

using Kind = ItemController::TYPE_OBJECT;
using Pin = ItemController::TYPE_PIN;

bool IsPickUp(Kind k) {
    return k == Kind::EXTRA_BALL || k == Kind::DIRECTION_BALL;
}

// Whether play can make the object's body dynamic, so that a tween moving
// its transform would fight the simulation.
bool TurnsDynamic(const ItemController& item) {
    if (item.m_Type_Object == Kind::BLOCK_PUSH) return true;
    if (item.freezePin) return false;
    if (item.m_Type_Object == Kind::BLOCK_IMPASSABLE)
        return item.m_TypePin == Pin::PIN && !item.isChangedDirectionWhenBallCollision;
    const Rigidbody2D* body =
        item.m_rigidbody2D ? item.m_rigidbody2D.Get() : item.GetComponent<Rigidbody2D>();
    return body && body->bodyType == RigidbodyType2D::Dynamic;
}

// The rules about the level's own objects: what the items, blocks and exits
// need for the rules of play to hold.
void ValidateContent(const GameObject& level, float launchSpeed,
                     const std::function<void(std::string)>& problem) {
    std::vector<const Collider2D*> exits;
    std::vector<const ItemController*> items;
    level.ForEachInTree_Const([&](const GameObject& o) {
        std::vector<Collider2D*> colliders;
        o.GetComponents(colliders);
        for (const Collider2D* c : colliders) {
            if (!c->enabled()) continue;
            if (c->isTrigger && o.CompareTag(GameConst::tag_Ground)) exits.push_back(c);
            // The ball bounces only off what is tagged "Item"; any other solid
            // it can meet would stop it dead or send it off unmirrored.
            const bool ballMeetsIt = o.layer() == GameLayers::Item || o.layer() == 0;
            if (!c->isTrigger && ballMeetsIt && !o.CompareTag(GameConst::tag_Item))
                problem(fmt::format(
                    "\"{}\" is a solid the ball can reach but is not tagged \"Item\"", o.name()));
        }
        if (const ItemController* item = o.GetComponent<ItemController>()) items.push_back(item);
    });

    for (const ItemController* item : items) {
        const GameObject& o = item->gameObject();
        const std::string name = o.name();
        const bool moves = item->m_TypePin == Pin::PIN_MOVE || item->m_TypePin == Pin::PIN_ROTATE;
        if (moves && TurnsDynamic(*item))
            problem(fmt::format(
                "\"{}\": a body that play makes dynamic cannot also be moved by PIN_MOVE or "
                "PIN_ROTATE",
                name));
        if (item->m_TypePin == Pin::PIN_MOVE && item->posList.empty())
            problem(fmt::format("\"{}\": PIN_MOVE needs at least one waypoint in posList", name));
        if (item->m_TypePin == Pin::PIN_ROTATE) {
            const GameObject* pivot = item->pin_rotate_object.Get();
            const Transform& body =
                item->m_rigidbody2D ? item->m_rigidbody2D->transform() : item->transform();
            if (!pivot) {
                problem(fmt::format("\"{}\": PIN_ROTATE needs pin_rotate_object", name));
            } else if (&pivot->transform() == &body || pivot->transform().IsChildOf(body)) {
                problem(fmt::format(
                    "\"{}\": pin_rotate_object \"{}\" is inside the object it would carry", name,
                    pivot->name()));
            }
            if (!(item->speedRotate > 0))
                problem(fmt::format("\"{}\": PIN_ROTATE needs speedRotate above 0", name));
        }
        if (item->isChangedDirectionWhenBallCollision && item->angleRotate.size() < 2)
            problem(fmt::format(
                "\"{}\": the turning option needs at least two angles in angleRotate", name));
        if (item->m_Type_Object == Kind::BLOCK_IMPASSABLE && item->m_TypePin == Pin::PIN &&
            !item->freezePin && item->isChangedDirectionWhenBallCollision)
            problem(fmt::format(
                "\"{}\": a pinned block that turns on hits stays kinematic, so a hit would send it "
                "drifting away; freeze it or drop one of the two",
                name));
        if (IsPickUp(item->m_Type_Object)) {
            if (!item->IsSpeedMoveSet()) {
                problem(
                    fmt::format("\"{}\": a pick-up needs an explicit speedMove (the ball keeps it "
                                "for every later "
                                "bounce)",
                                name));
            } else if (!(item->speedMove > 0) ||
                       item->speedMove > LevelValidator::kMaxLaunchSpeed) {
                problem(fmt::format("\"{}\": speedMove {} is outside (0, {}]", name,
                                    item->speedMove, LevelValidator::kMaxLaunchSpeed));
            } else if (std::fabs(item->speedMove - launchSpeed) > 1e-4f) {
                Log::Warning("\"{}\": speedMove {} differs from the slingshot's launch speed {}",
                             name, item->speedMove, launchSpeed);
            }
        } else if (item->IsSpeedMoveSet() && !(item->speedMove >= 0)) {
            problem(fmt::format("\"{}\": speedMove {} is negative", name, item->speedMove));
        }
        if (item->m_Type_Object == Kind::BLOCK_PUSH) {
            std::vector<Collider2D*> own;
            o.GetComponents(own);
            for (const Collider2D* c : own) {
                const Bounds b = BoundsOf(*c);
                for (const Collider2D* exit : exits)
                    if (b.Overlaps(BoundsOf(*exit)))
                        problem(fmt::format("push block \"{}\" starts inside the exit \"{}\"", name,
                                            exit->gameObject().name()));
            }
        }
    }
}

}  // namespace

std::vector<std::string> LevelValidator::Validate(const GameObject& level, std::string_view file) {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(fmt::format("{}: {}", file, text)); };

    if (!level.GetComponent<LevelController>()) problem("the root object needs a LevelController");
    std::vector<ProjectileDragging*> slingshots;
    level.ForEachInTree_Const([&](const GameObject& o) { o.GetComponents(slingshots); });
    if (slingshots.size() != 1) {
        problem(fmt::format("a level needs exactly one ProjectileDragging, found {}",
                            slingshots.size()));
        return problems;
    }
    const ProjectileDragging& sling = *slingshots.front();
    const std::string name = sling.gameObject().name();
    const Transform* holder = sling.transform().parent();
    const Transform* rest = sling.parrentTrn.Get();
    const GameObject* aim = sling.catapultCenter.Get();
    if (!holder)
        problem(fmt::format("slingshot \"{}\" needs a parent (the holder that turns)", name));
    if (!rest)
        problem(fmt::format("slingshot \"{}\": parrentTrn (the rest point) is not set", name));
    if (!aim)
        problem(fmt::format("slingshot \"{}\": catapultCenter (the aim point) is not set", name));
    if (!(sling.speed > 0) || sling.speed > kMaxLaunchSpeed)
        problem(fmt::format("slingshot \"{}\": speed {} is outside (0, {}]", name, sling.speed,
                            kMaxLaunchSpeed));
    ValidateContent(level, sling.speed, problem);
    if (!holder || !rest || !aim) return problems;

    // The launch is measured from the pouch to the aim point and the pull
    // from the rest point; both assume the three coincide and nothing
    // between them turns or stretches.
    const Vec2 h = holder->position().XY();
    if (!Near(h, rest->position().XY()) || !Near(h, aim->transform().position().XY()))
        problem(fmt::format(
            "slingshot \"{}\": the holder, parrentTrn and catapultCenter must be at one point",
            name));
    if (!Plain(*rest))
        problem(fmt::format("slingshot \"{}\": parrentTrn must not be rotated or scaled", name));
    if (const Transform* outer = holder->parent(); outer && !Plain(*outer))
        problem(fmt::format("slingshot \"{}\": the holder's parent must not be rotated or scaled",
                            name));
    if (rest->IsChildOf(*holder))
        problem(fmt::format("slingshot \"{}\": parrentTrn must not be under the holder", name));
    if (!sling.m_spring)
        problem(fmt::format("slingshot \"{}\": m_spring (where a hint puts the ball) is not set",
                            name));
    return problems;
}

}  // namespace kelvadi
