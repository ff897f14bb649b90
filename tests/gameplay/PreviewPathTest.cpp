// The preview's path is the ball's flight: on every shipped level, for a few
// shots each, the corners of the path traced at launch are where the flying
// ball reflects, for as long as the flight is the one the path foresaw (until
// a block breaks or moves, a pick-up fires, or the ball strikes something
// that has moved since the launch). The preview's rays are thin, so the ball
// is made as thin for the flight (the shipped ball's radius would move each
// reflection back along the path by the radius over the cosine of the
// incidence).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/DataHint.h"
#include "gameplay/GameEvent.h"
#include "gameplay/PreviewPath.h"
#include "helpers/GameHarness.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;
using testing_helpers::GameHarness;

constexpr float kThinBall = 0.005f;
// How far a reflection may lie from its corner: the thin ball's radius and
// Box2D's contact slop, over the cosine of a steep incidence.
constexpr float kTolerance = 0.04f;
// Each later ray of the path starts kOffset off the wall, beside the mirror
// line, so the path drifts off the flight a little at each bounce (more
// where the next wall is met at a slant).
constexpr float kDriftPerBounce = 0.16f;
constexpr float kCornerReach = 0.25f;

// Watches one shot: traces the path when the ball is launched, then records
// where the ball reflects, step by step, until the flight stops being the
// foreseen one.
class FlightWatch final : public kelvadi::GameEventSink {
  public:
    explicit FlightWatch(GameHarness& game) : m_game(game) {}

    void OnGameEvent(const kelvadi::GameEvent& event) override {
        using Kind = kelvadi::GameEvent::Kind;
        switch (event.kind) {
            case Kind::BallLaunched:
                if (!m_ball) Launched();
                break;
            case Kind::BlockBroken:
            case Kind::PushStarted:
            case Kind::PickupFired:
            case Kind::Trap:
            case Kind::BallEnded:
            case Kind::Verdict:
                over = true;
                break;
            default:
                break;
        }
    }

    // Before each fixed step: a turn of the ball's velocity since the last
    // step is a reflection. The step that met the wall also flew on after
    // it, so the reflection's corner is where the line the ball came in on
    // meets the line it leaves on.
    void Step() {
        if (!m_ball || over) return;
        engine::Rigidbody2D* body = m_ball->m_rigidbody2D.Get();
        const Vec2 p = body->position(), v = body->velocity();
        if (m_lastVelocity.Magnitude() > 0 && v.Magnitude() > 0 &&
            Vec2::Dot(v.Normalized(), m_lastVelocity.Normalized()) < 0.9998f) {
            const engine::Collider2D* struck = Struck(m_lastPosition, m_lastVelocity);
            const size_t k = reflections.size();
            const kelvadi::PreviewPath::Bounce& foreseen = path.bounces[k];
            if (InACorner(foreseen)) {
                // Two surfaces within reach of the corner: which one a ball
                // meets first is a matter of hundredths.
                over = true;
                return;
            }
            const Vec2 in = m_lastVelocity.Normalized();
            const Vec2 mirrored = in - foreseen.normal * (2.0f * Vec2::Dot(in, foreseen.normal));
            if (!struck || struck != foreseen.collider ||
                Vec2::Dot(mirrored, v.Normalized()) < std::cos(2.0f * 3.14159265f / 180.0f)) {
                // Not the surface the path foresaw, or not its face: it moved
                // since the launch, or the ball met an edge or a corner the
                // path's thin, offset rays went by.
                over = true;
                parted = struck != nullptr;
                return;
            }
            reflections.push_back({m_lastPosition, m_lastVelocity.Normalized(), p, v.Normalized()});
            if (static_cast<int>(reflections.size()) >= path.bounceCount) over = true;
        }
        m_lastPosition = p;
        m_lastVelocity = v;
    }

    // A reflection of the ball: a point and direction on its way in and on
    // its way out.
    struct Reflection {
        Vec2 in, inDirection, out, outDirection;
        // How far `corner` is from the ball's turn: from the meeting point of
        // the two lines, or, for a strike nearly straight back (the lines
        // almost one), from the line itself.
        float DistanceTo(Vec2 corner) const {
            const float cross = inDirection.x * outDirection.y - inDirection.y * outDirection.x;
            if (std::fabs(cross) < 0.05f) {
                const Vec2 d = corner - in;
                return std::fabs(d.x * inDirection.y - d.y * inDirection.x);
            }
            const Vec2 d = out - in;
            const float s = (d.x * outDirection.y - d.y * outDirection.x) / cross;
            return Vec2::Distance(in + inDirection * s, corner);
        }
    };

    kelvadi::PreviewPath path;
    std::vector<Reflection> reflections;
    bool launched = false;
    bool over = false;
    bool parted = false;  // the ball met another surface than the path

  private:
    void Launched() {
        kelvadi::ProjectileDragging* sling = m_game.sling();
        m_ball = sling->objBall ? sling->objBall->GetComponent<kelvadi::BallController>() : nullptr;
        if (!m_ball || !sling->catapultCenter) return;
        launched = true;
        const Vec2 aim = sling->catapultCenter->transform().position().XY();
        const Vec2 pouch = sling->transform().position().XY();
        path = kelvadi::PreviewPath::Trace(m_game.engine().physics(), aim, aim - pouch, 1000,
                                           sling->layerItem);
        std::vector<engine::Collider2D*> colliders;
        m_game.engine().FindObjectsOfType(colliders);
        for (const engine::Collider2D* c : colliders) m_placed[c] = Placement(*c);
    }

    bool InACorner(const kelvadi::PreviewPath::Bounce& b) {
        std::vector<engine::Collider2D*> near;
        m_game.engine().physics().OverlapCircleAll(b.point, kCornerReach, near,
                                                   m_game.sling()->layerItem);
        return std::any_of(near.begin(), near.end(),
                           [&](const engine::Collider2D* c) { return c != b.collider; });
    }

    static std::pair<Vec2, float> Placement(const engine::Collider2D& c) {
        return {c.transform().position().XY(), c.transform().rotation()};
    }

    // The still collider the ball met on its way in; null when there is
    // none, or it moved or turned since the launch (a sliding block, a bar
    // on its round), or it has a body of its own.
    const engine::Collider2D* Struck(Vec2 from, Vec2 velocity) {
        const engine::RaycastHit2D hit = m_game.engine().physics().Raycast(
            from, velocity, velocity.Magnitude() * 0.05f + 0.5f, m_game.sling()->layerItem);
        if (!hit) return nullptr;
        if (const engine::Rigidbody2D* body = hit.collider->attachedRigidbody();
            body && body->bodyType != engine::RigidbodyType2D::Static)
            return nullptr;
        const auto placed = m_placed.find(hit.collider);
        if (placed == m_placed.end()) return nullptr;
        const auto now = Placement(*hit.collider);
        const bool moved = Vec2::Distance(now.first, placed->second.first) > 1e-4f ||
                           std::fabs(now.second - placed->second.second) > 1e-3f;
        return moved ? nullptr : hit.collider;
    }

    GameHarness& m_game;
    kelvadi::BallController* m_ball = nullptr;
    Vec2 m_lastPosition, m_lastVelocity;
    std::map<const engine::Collider2D*, std::pair<Vec2, float>> m_placed;
};

class StepProbe final : public engine::Component {
    KV_COMPONENT(StepProbe)
  public:
    FlightWatch* watch = nullptr;
    void FixedUpdate() override {
        if (watch) watch->Step();
    }
};

}  // namespace

TEST(PreviewPath, ItsCornersLieOnTheBallsFlightOnEveryShippedLevel) {
    int compared = 0, shots = 0, parted = 0;
    for (int level = 1; level <= 30; ++level) {
        const std::string file =
            std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" + std::to_string(level) + ".json";
        if (!std::filesystem::exists(file)) continue;
        for (const float offset : {0.0f, -25.0f, 20.0f, 47.0f}) {
            GameHarness game({.playLevel = level});
            kelvadi::ProjectileDragging* sling = game.sling();
            const kelvadi::HintLevel* hint = game.gm()->CurrentHint();
            ASSERT_TRUE(hint && game.loadedBall()) << "level " << level;
            const float angle = hint->ZRotote[0] + offset;
            SCOPED_TRACE("level " + std::to_string(level) + " angle " + std::to_string(angle));

            FlightWatch watch(game);
            game.gm()->eventSink = &watch;
            game.engine().CreateGameObject("Step probe").AddComponent<StepProbe>().watch = &watch;
            if (auto* circle = game.loadedBall()->GetComponent<engine::CircleCollider2D>())
                circle->radius = kThinBall;
            if (engine::Transform* holder = sling->Holder()) holder->SetRotation(angle);
            sling->SetPosDrag(1);
            game.RunUntil([&] { return watch.over; }, 60 * 20);
            game.gm()->eventSink = nullptr;
            ASSERT_TRUE(watch.launched);
            ++shots;

            parted += watch.parted ? 1 : 0;
            for (size_t k = 0; k < watch.reflections.size(); ++k) {
                const Vec2 corner = watch.path.bounces[k].point;
                const float tolerance = kTolerance + kDriftPerBounce * static_cast<float>(k);
                EXPECT_LT(watch.reflections[k].DistanceTo(corner), tolerance)
                    << "bounce " << k + 1 << ": the path turns at (" << corner.x << ", " << corner.y
                    << ")";
                ++compared;
            }
        }
    }
    EXPECT_EQ(shots, 120);
    std::printf("%d corners compared over %d shots; %d flights parted from their path\n", compared,
                shots, parted);
    EXPECT_LT(parted * 10, shots) << "flights rarely part from the path they were shown";
    // Many shots bounce before anything moves (the open arenas let most
    // misses leave at once): the comparison is not empty.
    EXPECT_GT(compared, 60) << "corners compared";
}
