/*
 * Checks a loaded level against the rules that play relies on and returns the list of problems
 * instead of stopping at the first. Validate tests the root's LevelController, then the slingshot,
 * then passes the whole tree to ValidateContent and ValidateTutorials, and finally checks the
 * slingshot's geometry. The helpers report through one Problem callback, which turns an object
 * name and a text into an entry of that list. Several rules mirror what ItemController does at
 * set-up, such as its path length, body lookup and re-parenting, so a change there has to be
 * repeated here. Only a pick-up speed that differs from the slingshot's is logged rather than
 * reported.
 */
#include "content/LevelValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/ItemBoxController.h"
#include "content/ItemController.h"
#include "content/TutorailManager.h"
#include "content/TutorialDragAndrop.h"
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

// Reports one problem: of the object named `object`, or of the level ("").
using Problem = std::function<void(const std::string& object, std::string message)>;

using namespace engine;

// Positions within a ten-thousandth of a unit count as one point, which absorbs rounding from
// nested transforms.
bool Near(Vec2 a, Vec2 b) {
    return Vec2::Distance(a, b) < 1e-4f;
}

// Unrotated and at scale 1 in x and y. Mirroring is refused too: a scale of -1 is 2 away from 1.
// The z scale is ignored, as play is flat.
bool Plain(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return std::fabs(t.rotation()) < 1e-4f && std::fabs(s.x - 1) < 1e-4f &&
           std::fabs(s.y - 1) < 1e-4f;
}

// World bounds of a collider as placed in the file (a turned shape gets the
// box around it, so an overlap test on these errs towards refusing).
struct Bounds {
    Vec2 min, max;
    // Stays false until a first point is added, so an empty outline is not mistaken for a box at
    // the origin.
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
    // The comparisons are strict, so boxes that merely touch do not overlap: for x ranges 0 to 1
    // and 1 to 2 the test 1 < 1 fails. A box without points overlaps nothing.
    bool Overlaps(const Bounds& o) const {
        return valid && o.valid && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
};

// Gives the axis-aligned world box. A collider that is none of the three shapes, or a polygon
// without points, comes back with valid false.
Bounds BoundsOf(const Collider2D& c) {
    Bounds b;
    const Transform& t = c.transform();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 h = box->size * 0.5f;
        // All four corners are transformed because rotation changes which of them is outermost. A
        // 2 x 2 box turned by 45 degrees reaches about 1.41 from its centre on each axis, not 1.
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            b.Add(t.TransformPoint(c.offset + corner));
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const Vec3 s = t.lossyScale();
        // A circle stays a circle under uneven scale, so the larger factor is used: radius 0.5
        // under scale (2, 3) gives 1.5. ValidateShape uses the same rule.
        const float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vec2 centre = t.TransformPoint(c.offset);
        b.Add(centre - Vec2{r, r});
        b.Add(centre + Vec2{r, r});
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) {
        for (Vec2 p : polygon->points) b.Add(t.TransformPoint(c.offset + p));
    }
    return b;
}

// Twice the area of the convex hull of `points` (monotone chain): zero for
// an outline whose points all lie on one line, in whatever order.
float HullArea2(std::vector<Vec2> points) {
    // The chain needs its points ordered by x and, for equal x, by y. The list is taken by value,
    // so the caller's order is untouched. At least one point is required, since size() - 1 is used
    // below; ValidateShape calls this with three or more.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when the path o, a, b turns left, zero when the three lie on one line.
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    // Lower half of the hull, left to right. A point that does not make a left turn is dropped,
    // which also removes points in the middle of a straight edge.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Upper half, right to left, starting at the last point but one. The bound t keeps the
    // finished lower half from being popped. The walk ends on the first point again, so the
    // outline is closed.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Shoelace sum over the closed outline, not halved. The corners of a 1 x 1 square give 0 + 1 +
    // 1 + 0 = 2, twice its area.
    float area = 0;
    for (size_t i = 0; i + 1 < k; ++i)
        area += hull[i].x * hull[i + 1].y - hull[i + 1].x * hull[i].y;
    return std::fabs(area);
}

// Both limits are allowed. A NaN fails both comparisons and therefore counts as out of range.
bool InSizeRange(float size) {
    return size >= LevelValidator::kMinSize && size <= LevelValidator::kMaxSize;
}

// A collider's shape as placed: every size within range, no degenerate
// outline, and the whole of it near the origin.
void ValidateShape(const Collider2D& c, const Problem& problem) {
    const std::string name = c.gameObject().name();
    // Sizes are judged after scaling, since a reasonable size in the file can still become tiny or
    // huge through its parents. Mirroring is taken out by the absolute value.
    const Vec3 s = c.transform().lossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    const auto range = fmt::format("[{}, {}]", LevelValidator::kMinSize, LevelValidator::kMaxSize);
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Vec2 size{box->size.x * sx, box->size.y * sy};
        if (!InSizeRange(size.x) || !InSizeRange(size.y))
            problem(name, fmt::format("BoxCollider2D size {} x {} (scaled) is outside {}", size.x,
                                      size.y, range));
        // The negated comparison catches a NaN as well as a negative radius; zero, a sharp corner,
        // is fine.
        if (!(box->edgeRadius >= 0) || box->edgeRadius > LevelValidator::kMaxSize)
            problem(name, fmt::format("BoxCollider2D edgeRadius {} is outside [0, {}]",
                                      box->edgeRadius, LevelValidator::kMaxSize));
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const float radius = circle->radius * std::max(sx, sy);
        if (!InSizeRange(radius))
            problem(name, fmt::format("CircleCollider2D radius {} (scaled) is outside {}", radius,
                                      range));
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&c)) {
        const size_t n = polygon->points.size();
        if (n < 3 || n > static_cast<size_t>(PolygonCollider2D::kMaxPoints)) {
            problem(name, fmt::format("PolygonCollider2D points: {} points, expected 3 to {}", n,
                                      PolygonCollider2D::kMaxPoints));
            // With a wrong number of points the remaining tests are skipped, including the
            // distance from the origin; the hull computation relies on at least three points.
            return;
        }
        std::vector<Vec2> world;
        for (Vec2 p : polygon->points) world.push_back(c.transform().TransformPoint(c.offset + p));
        const Bounds b = BoundsOf(c);
        // The smallest outline accepted has the area of a kMinSize square. Both sides of the
        // comparison are doubled because HullArea2 returns twice the area.
        const float minArea = LevelValidator::kMinSize * LevelValidator::kMinSize;
        if (HullArea2(world) < 2 * minArea)
            problem(name, "PolygonCollider2D points enclose no area (degenerate)");
        else if (b.max.x - b.min.x > LevelValidator::kMaxSize ||
                 b.max.y - b.min.y > LevelValidator::kMaxSize)
            problem(name, fmt::format("PolygonCollider2D is larger than {} units",
                                      LevelValidator::kMaxSize));
    }
    const Bounds b = BoundsOf(c);
    const float far = LevelValidator::kMaxCoordinate;
    // An invalid box holds no meaningful corners, so it is left out of the distance test.
    if (b.valid && (b.min.x < -far || b.min.y < -far || b.max.x > far || b.max.y > far))
        problem(name, fmt::format("its collider reaches beyond ±{} units", far));
}

using Kind = ItemController::TYPE_OBJECT;
using Pin = ItemController::TYPE_PIN;

bool IsPickUp(Kind k) {
    return k == Kind::EXTRA_BALL || k == Kind::DIRECTION_BALL;
}

// Whether play can make the object's body dynamic, so that a tween moving
// its transform would fight the simulation.
bool TurnsDynamic(const ItemController& item) {
    // A push block becomes dynamic at its first hit whatever freezePin says, so this test has to
    // come before the next one.
    if (item.m_Type_Object == Kind::BLOCK_PUSH) return true;
    if (item.freezePin) return false;
    // Decided by kind and attachment rather than by the body type in the file, because SetUpOnce
    // replaces that type for impassable blocks.
    if (item.m_Type_Object == Kind::BLOCK_IMPASSABLE)
        return item.m_TypePin == Pin::PIN && !item.isChangedDirectionWhenBallCollision;
    // The same lookup as in ItemController::Awake, repeated because the reference may still be
    // empty while a level is being checked.
    const Rigidbody2D* body =
        item.m_rigidbody2D ? item.m_rigidbody2D.Get() : item.GetComponent<Rigidbody2D>();
    return body && body->bodyType == RigidbodyType2D::Dynamic;
}

bool InSpeedRange(float speed, bool zeroAllowed) {
    // The upper limit is included; the lower one only when zero is allowed. A NaN fails either
    // way.
    return (zeroAllowed ? speed >= 0 : speed > 0) && speed <= LevelValidator::kMaxLaunchSpeed;
}

// Speeds become tween durations and launch velocities: out of range they
// stop the physics (Box2D moves a body at most two units a step) or give a
// tween so short that a frame would have to play it millions of times.
void ValidateSpeeds(const ItemController& item, const Problem& problem) {
    const std::string name = item.gameObject().name();
    const float top = LevelValidator::kMaxLaunchSpeed;
    const bool pickUp = IsPickUp(item.m_Type_Object);
    // Where speedMove is what the object does, it must be given and above 0.
    const bool speedMoveUsed =
        pickUp || item.m_Type_Object == Kind::BLOCK_PUSH || item.m_TypePin == Pin::PIN_MOVE;
    // An unset speed is refused only for pick-ups. Elsewhere it reads as 1 through SpeedMove, so a
    // push block or a moving object may leave it out.
    if (pickUp && !item.IsSpeedMoveSet()) {
        problem(
            name,
            "speedMove is missing: a pick-up needs one (the ball keeps it for every later bounce)");
    } else if (item.IsSpeedMoveSet() && !InSpeedRange(item.speedMove, !speedMoveUsed)) {
        // The bracket in the message shows whether zero is allowed: "(0, ...]" where the speed is
        // used, "[0, ...]" where it is not.
        problem(name, fmt::format("speedMove {} is outside {}0, {}]", item.speedMove,
                                  speedMoveUsed ? "(" : "[", top));
    }
    // Only PIN_ROTATE divides by this speed, so only there is zero refused.
    const bool speedRotateUsed = item.m_TypePin == Pin::PIN_ROTATE;
    if (!InSpeedRange(item.speedRotate, !speedRotateUsed))
        problem(name, fmt::format("speedRotate {} is outside {}0, {}]", item.speedRotate,
                                  speedRotateUsed ? "(" : "[", top));

    // The round is timed only with a usable speed; otherwise the division below would add a
    // second, misleading report about the same value.
    if (item.m_TypePin == Pin::PIN_MOVE && InSpeedRange(item.SpeedMove(), false)) {
        float length = 0;
        std::vector<Vec2> points;
        for (const Ref<Transform>& p : item.posList) {
            if (!p) {
                problem(name, "posList holds a missing waypoint");
                return;
            }
            points.push_back(p->position().XY());
        }
        // Follows ItemController::PathDuration: a lone waypoint is measured from the object,
        // several are measured leg by leg. The two have to stay in step, or a level could pass
        // here with a different round time than it has in play.
        if (points.size() == 1)
            length = Vec2::Distance(points[0], item.transform().position().XY());
        for (size_t i = 1; i < points.size(); ++i)
            length += Vec2::Distance(points[i - 1], points[i]);
        const float duration = length / item.SpeedMove();
        // An empty list is reported in ValidateContent, so it is not reported again as a round of
        // 0 s. Waypoints that all share one position do give 0 s and are caught here.
        if (!points.empty() && !(duration >= LevelValidator::kMinDuration))
            problem(name, fmt::format("a PIN_MOVE round of {} s is shorter than {} s (posList too "
                                      "short for speedMove {})",
                                      duration, LevelValidator::kMinDuration, item.SpeedMove()));
    }
}

// The kind must fit the object it is put on, or the level cannot be won:
// a target needs a solid the ball can break or push, a pick-up a trigger it
// can fly into, and a pick-up's arrow must give it a direction.
void ValidateKindFitsObject(const ItemController& item, const Problem& problem) {
    const GameObject& o = item.gameObject();
    const std::string name = o.name();
    std::vector<Collider2D*> colliders;
    o.GetComponents(colliders);
    // Disabled colliders do not count for either flag. An object can have both kinds, so a trigger
    // beside a solid does no harm.
    const bool solid = std::any_of(colliders.begin(), colliders.end(), [](const Collider2D* c) {
        return c->enabled() && !c->isTrigger;
    });
    const bool trigger = std::any_of(colliders.begin(), colliders.end(), [](const Collider2D* c) {
        return c->enabled() && c->isTrigger;
    });
    const Kind kind = item.m_Type_Object;
    // The enum's values are its places in the list, starting at 0, which is what makes this index
    // valid.
    const std::string_view kindName = EnumNames(kind)[static_cast<size_t>(kind)];
    const bool block = kind == Kind::BLOCK_DESTROY || kind == Kind::BLOCK_PUSH ||
                       kind == Kind::BLOCK_TRAP || kind == Kind::BLOCK_IMPASSABLE;
    if (block) {
        if (!solid)
            problem(name, fmt::format("m_Type_Object {} needs a solid collider (not a trigger) for "
                                      "the ball to strike",
                                      kindName));
        // Breaking, pushing and swallowing are done by ItemBoxController, so those kinds need one.
        // An impassable block may go without.
        if (kind != Kind::BLOCK_IMPASSABLE && !o.GetComponent<ItemBoxController>())
            problem(
                name,
                fmt::format("m_Type_Object {} needs an ItemBoxController beside its ItemController",
                            kindName));
    }
    if ((kind == Kind::STAR || IsPickUp(kind)) && !trigger)
        problem(name, fmt::format("m_Type_Object {} needs a trigger collider", kindName));
    if (IsPickUp(kind)) {
        const SpriteRenderer* arrow = item.sprite_arrow.Get();
        // ArrowDirection normalises the offset from centre to arrow. A missing arrow gives a zero
        // vector and a centred one leaves nothing to normalise, so the ball would get no course.
        if (!arrow)
            problem(name, "sprite_arrow is missing: it gives the launch direction");
        else if (Vec2::Distance(arrow->transform().position().XY(),
                                item.transform().position().XY()) < LevelValidator::kMinSize)
            problem(name,
                    "sprite_arrow sits at the object's centre, so it gives no launch direction");
    }
}

// The rules about the level's own objects: what the items, blocks and exits
// need for the rules of play to hold.
void ValidateContent(const GameObject& level, float launchSpeed, const Problem& problem) {
    // Exits and items are gathered in one walk and compared afterwards, because an exit may come
    // later in the tree than the push block it has to be tested against.
    std::vector<const Collider2D*> exits;
    std::vector<const ItemController*> items;
    int objects = 0;
    int colliderCount = 0;
    level.ForEachInTree_Const([&](const GameObject& o) {
        // Testing for equality with the first number over the limit reports the excess once
        // instead of for each further object.
        if (++objects == LevelValidator::kMaxObjects + 1)
            problem("",
                    fmt::format("more than {} objects in one level", LevelValidator::kMaxObjects));
        const Vec3 at = o.transform().position();
        const float far = LevelValidator::kMaxCoordinate;
        // Written as a negated "within range", so a NaN coordinate is reported too; a plain
        // "beyond" test would let it pass.
        if (!(std::fabs(at.x) <= far && std::fabs(at.y) <= far && std::fabs(at.z) <= far))
            problem(o.name(),
                    fmt::format("position ({}, {}) is beyond ±{} units", at.x, at.y, far));
        if (const Rigidbody2D* body = o.GetComponent<Rigidbody2D>()) {
            if (!(body->linearDrag >= 0) || !(body->angularDrag >= 0))
                problem(o.name(), "Rigidbody2D linearDrag and angularDrag must not be negative");
        }
        std::vector<Collider2D*> colliders;
        o.GetComponents(colliders);
        // Counting stops once the limit is passed, so this is reported a single time. The
        // colliders are still checked one by one below.
        if (colliderCount <= LevelValidator::kMaxObjects &&
            (colliderCount += static_cast<int>(colliders.size())) > LevelValidator::kMaxObjects)
            problem("", fmt::format("more than {} colliders in one level",
                                    LevelValidator::kMaxObjects));
        for (const Collider2D* c : colliders) {
            ValidateShape(*c, problem);
            // The shape was checked above even for a disabled collider; the rules about exits and
            // tags concern enabled ones only.
            if (!c->enabled()) continue;
            // An exit is recognised by what it is, a trigger tagged as ground, not by a component
            // of its own.
            if (c->isTrigger && o.CompareTag(GameConst::tag_Ground)) exits.push_back(c);
            // The ball bounces only off what is tagged "Item"; any other solid
            // it can meet would stop it dead or send it off unmirrored.
            const bool ballMeetsIt = o.layer() == GameLayers::Item || o.layer() == 0;
            if (!c->isTrigger && ballMeetsIt && !o.CompareTag(GameConst::tag_Item))
                problem(o.name(), "a solid the ball can reach, but not tagged \"Item\"");
        }
        if (const ItemController* item = o.GetComponent<ItemController>()) items.push_back(item);
    });

    for (const ItemController* item : items) {
        const GameObject& o = item->gameObject();
        const std::string name = o.name();
        const bool moves = item->m_TypePin == Pin::PIN_MOVE || item->m_TypePin == Pin::PIN_ROTATE;
        // Both attachments move the transform by tween, which would work against a simulated body.
        if (moves && TurnsDynamic(*item))
            problem(
                name,
                "a body that play makes dynamic cannot also be moved by PIN_MOVE or PIN_ROTATE");
        if (item->m_TypePin == Pin::PIN_MOVE && item->posList.empty())
            problem(name, "PIN_MOVE needs at least one waypoint in posList");
        if (item->m_TypePin == Pin::PIN_ROTATE) {
            const GameObject* pivot = item->pin_rotate_object.Get();
            // The same choice of body as in StartOrbit, which hangs this transform under the
            // pivot. A pivot that is the body itself, or lies below it, would make the hierarchy a
            // loop.
            const Transform& body =
                item->m_rigidbody2D ? item->m_rigidbody2D->transform() : item->transform();
            if (!pivot) {
                problem(name, "PIN_ROTATE needs pin_rotate_object");
            } else if (&pivot->transform() == &body || pivot->transform().IsChildOf(body)) {
                problem(name,
                        fmt::format("pin_rotate_object \"{}\" is inside the object it would carry",
                                    pivot->name()));
            }
        }
        ValidateSpeeds(*item, problem);
        ValidateKindFitsObject(*item, problem);
        // ShowTurningArrows reads angles 0 and 1, and with fewer a hit would have no next angle to
        // turn to.
        if (item->isChangedDirectionWhenBallCollision && item->angleRotate.size() < 2)
            problem(name, "the turning option needs at least two angles in angleRotate");
        if (item->m_Type_Object == Kind::BLOCK_IMPASSABLE && item->m_TypePin == Pin::PIN &&
            !item->freezePin && item->isChangedDirectionWhenBallCollision)
            problem(name,
                    "a pinned block that turns on hits stays kinematic, so a hit would send it "
                    "drifting away; freeze it or drop one of the two");
        // A different speed is playable, so the level still passes and the author only gets a log
        // line. An unset speed is skipped, having been reported by ValidateSpeeds.
        if (IsPickUp(item->m_Type_Object) && item->IsSpeedMoveSet() &&
            std::fabs(item->speedMove - launchSpeed) > 1e-4f)
            Log::Warning("\"{}\": speedMove {} differs from the slingshot's launch speed {}", name,
                         item->speedMove, launchSpeed);
        // A push block counts when it enters an exit, so one that already overlaps an exit at the
        // start would confuse the count. The boxes are generous for turned shapes, which can
        // refuse a block that stands close to an exit without touching it.
        if (item->m_Type_Object == Kind::BLOCK_PUSH) {
            std::vector<Collider2D*> own;
            o.GetComponents(own);
            for (const Collider2D* c : own) {
                const Bounds b = BoundsOf(*c);
                for (const Collider2D* exit : exits)
                    if (b.Overlaps(BoundsOf(*exit)))
                        problem(name, fmt::format("a push block that starts inside the exit \"{}\"",
                                                  exit->gameObject().name()));
            }
        }
    }
}

// A tip hides its own object when its time is up, and the drag lesson hides
// its object and its overlay: none of them may carry what play needs, or the
// level would vanish with the lesson.
void ValidateTutorials(const GameObject& level, const Problem& problem) {
    // Looks through the whole subtree, since hiding an object hides its children with it.
    auto holdsPlay = [](const GameObject& hidden) {
        bool holds = false;
        hidden.ForEachInTree_Const([&](const GameObject& o) {
            holds = holds || o.GetComponent<LevelController>() ||
                    o.GetComponent<ProjectileDragging>() || o.GetComponent<ItemController>() ||
                    o.GetComponent<Collider2D>();
        });
        return holds;
    };
    // A null object is accepted silently, which lets the overlay reference be passed without a
    // test of its own.
    auto check = [&](const GameObject* hidden, std::string_view what) {
        if (hidden && holdsPlay(*hidden))
            problem(hidden->name(),
                    fmt::format("{} hides this object, which holds the level's play (the "
                                "slingshot, a level object or a collider)",
                                what));
    };
    level.ForEachInTree_Const([&](const GameObject& o) {
        if (o.GetComponent<TutorailManager>()) check(&o, "TutorailManager");
        if (const auto* drag = o.GetComponent<TutorialDragAndrop>()) {
            // The drag lesson is checked twice, because its overlay may lie outside its own
            // subtree.
            check(&o, "TutorialDragAndrop");
            check(drag->objOverLay.Get(), "TutorialDragAndrop objOverLay");
        }
    });
}

}  // namespace

engine::LoadErrors LevelValidator::Validate(const GameObject& level, std::string_view file) {
    engine::LoadErrors problems;
    // The error's field names the object (by its name, in quotes) when the
    // problem is one object's; its message names the field.
    auto problem = [&](const std::string& object, std::string text) {
        // An empty object name marks a problem of the level as a whole and leaves the field empty;
        // otherwise the name is put in quotes.
        problems.push_back(
            {std::string(file), object.empty() ? "" : "\"" + object + "\"", std::move(text)});
    };

    // Looked up on the root only, so a LevelController on a child does not satisfy the rule. The
    // two range tests are skipped when there is none.
    const LevelController* controller = level.GetComponent<LevelController>();
    if (!controller)
        problem("", "the root object needs a LevelController");
    else if (controller->numberBall < 1 || controller->numberBall > kMaxBalls)
        problem("", fmt::format("LevelController numberBall {} is outside [1, {}]",
                                controller->numberBall, kMaxBalls));
    // The negated range also refuses a NaN time.
    if (controller &&
        !(controller->ballOutTime >= kMinBallOutTime && controller->ballOutTime <= kMaxBallOutTime))
        problem("", fmt::format("LevelController ballOutTime {} is outside [{}, {}] seconds",
                                controller->ballOutTime, kMinBallOutTime, kMaxBallOutTime));
    std::vector<ProjectileDragging*> slingshots;
    level.ForEachInTree_Const([&](const GameObject& o) { o.GetComponents(slingshots); });
    if (slingshots.size() != 1) {
        problem("", fmt::format("a level needs exactly one ProjectileDragging, found {}",
                                slingshots.size()));
        // The rest needs one definite slingshot: its launch speed goes into the content check and
        // its references into the geometry check. A level with none or several therefore shows its
        // other problems only after that is put right.
        return problems;
    }
    const ProjectileDragging& sling = *slingshots.front();
    const std::string name = sling.gameObject().name();
    const Transform* holder = sling.transform().parent();
    const Transform* rest = sling.parrentTrn.Get();
    const GameObject* aim = sling.catapultCenter.Get();
    if (!holder)
        problem("", fmt::format("slingshot \"{}\" needs a parent (the holder that turns)", name));
    if (!rest)
        problem("", fmt::format("slingshot \"{}\": parrentTrn (the rest point) is not set", name));
    if (!aim)
        problem("",
                fmt::format("slingshot \"{}\": catapultCenter (the aim point) is not set", name));
    if (!(sling.speed > 0) || sling.speed > kMaxLaunchSpeed)
        problem("", fmt::format("slingshot \"{}\": speed {} is outside (0, {}]", name, sling.speed,
                                kMaxLaunchSpeed));
    // Called before the return on missing references, so the problems of blocks and lessons are
    // listed even when the slingshot is incomplete. Only its speed is needed here.
    ValidateContent(level, sling.speed, problem);
    ValidateTutorials(level, problem);
    // The geometry tests below dereference all three; what is missing has been reported already.
    if (!holder || !rest || !aim) return problems;

    // The launch is measured from the pouch to the aim point and the pull
    // from the rest point; both assume the three coincide and nothing
    // between them turns or stretches.
    const Vec2 h = holder->position().XY();
    // The aim point and the rest point are each compared with the holder, which settles all three
    // pairs to within the tolerance of Near.
    if (!Near(h, rest->position().XY()) || !Near(h, aim->transform().position().XY()))
        problem(
            "",
            fmt::format(
                "slingshot \"{}\": the holder, parrentTrn and catapultCenter must be at one point",
                name));
    if (!Plain(*rest))
        problem("",
                fmt::format("slingshot \"{}\": parrentTrn must not be rotated or scaled", name));
    // The holder itself is not tested for rotation, since it is the part that turns. A holder
    // without a parent has nothing above it to check.
    if (const Transform* outer = holder->parent(); outer && !Plain(*outer))
        problem("",
                fmt::format("slingshot \"{}\": the holder's parent must not be rotated or scaled",
                            name));
    // Under the holder, the rest point would turn along with it and the pull would be measured
    // from a moving frame.
    if (rest->IsChildOf(*holder))
        problem("", fmt::format("slingshot \"{}\": parrentTrn must not be under the holder", name));
    if (!sling.m_spring)
        problem("",
                fmt::format("slingshot \"{}\": m_spring (where a hint puts the ball) is not set",
                            name));
    return problems;
}

}  // namespace kelvadi
