// The aiming preview: mirrored segments from the aim point within the
// ball's allowance, drawn as pooled dots (and as the solid line's corner
// points), and the developer view's whole reflected path.
//
// The test levels put the slingshot at (0, -5) with no walls of their own;
// the tests aim up and to the right at 45 degrees, so the first segment
// runs along u = (1, 1) / sqrt 2 from the aim point c = (0, -5).
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/Stippler.h"
#include "helpers/GameHarness.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

using namespace testing_helpers;
using namespace kelvadi;
using nlohmann::json;

namespace {

const float kRoot2 = std::sqrt(2.0f);
const Vec2 kAim{0, -5};
const Vec2 kU{1 / kRoot2, 1 / kRoot2};
constexpr float kEps = 0.075f;    // the rays' offset from a hit surface
constexpr float kDelta = 0.3f;    // the scene's dot spacing
constexpr float kDotSize = 1.0f;  // the scene's first-dot scale

HarnessOptions Level(std::vector<json> walls, bool showLine = false) {
    return {.playLevel = 7,
            .levelJson = LevelJson({.walls = false, .objects = std::move(walls)}),
            .isShowLine = showLine};
}

// A wall whose left face is the line x = face.
json WallWithLeftFaceAt(float face) {
    return WallJson("Mirror", {face + 0.2f, -3}, {0.4f, 8});
}

// Press on the aim point and pull `pull` units away from `direction`; the
// finger stays down and the preview of the settled pouch is drawn.
void Aim(GameHarness& game, Vec2 direction, float pull = 2) {
    const Vec2 rest = game.Rest();
    game.PressAt(rest);
    game.MoveTo(rest - direction.Normalized() * (pull / 2));
    game.MoveTo(rest - direction.Normalized() * pull);
    game.RunFrames(2);
}

Stippler& Dots(GameHarness& game) {
    return *Stippler::Instance(game.engine());
}
engine::LineRenderer& Line(GameHarness& game) {
    return *game.sling()->m_linerender;
}
Vec2 Point(GameHarness& game, int k) {
    return Line(game).GetPosition(k).XY();
}

// Distance from p to the segment a-b.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
    return Vec2::Distance(p, a + ab * t);
}

#define EXPECT_VEC_NEAR(a, b, tol)          \
    do {                                    \
        const Vec2 a_ = (a), b_ = (b);      \
        EXPECT_NEAR(a_.x, b_.x, tol) << #a; \
        EXPECT_NEAR(a_.y, b_.y, tol) << #a; \
    } while (0)

}  // namespace

TEST(TrajectoryPreview, WithNothingInTheWayOneStraightSegmentOfTheAllowance) {
    for (const float L : {2.0f, 0.0f, 10.0f}) {
        SCOPED_TRACE(L);
        GameHarness game(Level({}));
        game.loadedBall()->lenghtLine = L;
        Aim(game, kU);
        ASSERT_EQ(Line(game).positionCount(), 2);
        EXPECT_VEC_NEAR(Point(game, 0), kAim, 1e-4f);
        EXPECT_VEC_NEAR(Point(game, 1), kAim + kU * L, 1e-4f);
        const auto& positions = Dots(game).positions;
        ASSERT_EQ(positions.size(), static_cast<size_t>(std::ceil(L / kDelta)));
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_VEC_NEAR(positions[i], kAim + kU * (kDelta * static_cast<float>(i)), 1e-4f);
    }
}

TEST(TrajectoryPreview, AnObstacleTwoUnitsAwayWithThreeUnitsOfAllowanceBouncesOneUnit) {
    GameHarness game(Level({WallWithLeftFaceAt(kRoot2)}));
    game.loadedBall()->lenghtLine = 3;
    Aim(game, kU);
    const Vec2 p1 = kAim + kU * 2;            // (sqrt 2, -5 + sqrt 2)
    const Vec2 end = p1 + Vec2{-kU.x, kU.y};  // one unit mirrored
    ASSERT_EQ(Line(game).positionCount(), 3);
    EXPECT_VEC_NEAR(Point(game, 0), kAim, 1e-4f);
    EXPECT_VEC_NEAR(Point(game, 1), p1, 1e-4f);
    EXPECT_VEC_NEAR(Point(game, 2), end, 1e-4f);

    const auto& positions = Dots(game).positions;
    ASSERT_EQ(positions.size(), 7u + 4u) << "2 / 0.3 dots to the wall, then 1 / 0.3";
    for (size_t i = 0; i < 7; ++i) EXPECT_LT(ToSegment(positions[i], kAim, p1), 1e-4f) << i;
    for (size_t i = 7; i < positions.size(); ++i)
        EXPECT_LT(ToSegment(positions[i], p1, end), 1e-4f) << i;
    EXPECT_VEC_NEAR(positions[7], p1, 1e-4f);
}

TEST(TrajectoryPreview, AnAllowanceExactlyToTheObstacleDrawsNoBounce) {
    GameHarness game(Level({WallWithLeftFaceAt(kRoot2)}));
    Aim(game, kU);
    // The distance as the preview measures it: aim point to hit point.
    ProjectileDragging& sling = *game.sling();
    const Vec3 C = sling.catapultCenter->transform().position(), P = sling.transform().position();
    const engine::RaycastHit2D hit = game.engine().physics().Raycast(
        C.XY(), (C - P).Normalized().XY(), engine::PhysicsWorld::kMaxRayDistance, sling.layerItem);
    ASSERT_TRUE(hit);
    const float d1 = Vec2::Distance(hit.point, C.XY());
    EXPECT_NEAR(d1, 2, 1e-4f);

    for (const auto& [L, points] : {std::pair{d1, 2}, std::pair{std::nextafter(d1, 3.0f), 3}}) {
        SCOPED_TRACE(L - d1);
        game.loadedBall()->lenghtLine = L;
        game.RunFrames(1);
        EXPECT_EQ(Line(game).positionCount(), points);
    }
}

TEST(TrajectoryPreview, ThePathEndsAtTheFourthSegment) {
    // A corridor with faces at x = -1 and x = 1. Each ray after a bounce
    // starts kEps off the wall, so each later hit lies 2 - kEps higher.
    const float rise = 2 - kEps;
    const Vec2 p1{1, -4}, p2{-1, p1.y + rise}, p3{1, p2.y + rise}, p4{-1, p3.y + rise};
    const float d1 = kRoot2, dn = std::sqrt(4 + rise * rise);
    ASSERT_LT(d1 + 3 * dn, 10);
    struct Case {
        float L;
        Vec2 lastPoint;
    };
    const Vec2 r3{-kU.x, kU.y};
    for (const Case c : {Case{10, p4 + Vec2{kEps, 0}},             // whole fourth segment
                         Case{8, p3 + r3 * (8 - d1 - 2 * dn)}}) {  // its tail only
        SCOPED_TRACE(c.L);
        GameHarness game(Level(
            {WallJson("Left", {-1.2f, 0}, {0.4f, 16}), WallJson("Right", {1.2f, 0}, {0.4f, 16})}));
        game.loadedBall()->lenghtLine = c.L;
        Aim(game, kU);
        ASSERT_EQ(Line(game).positionCount(), 4);
        EXPECT_VEC_NEAR(Point(game, 1), p1, 1e-3f);
        EXPECT_VEC_NEAR(Point(game, 2), p2, 1e-3f);
        EXPECT_VEC_NEAR(Point(game, 3), c.lastPoint, 1e-3f);
        float highest = -100;
        for (const Vec2 p : Dots(game).positions) highest = std::max(highest, p.y);
        EXPECT_LE(highest, c.lastPoint.y + 1e-3f)
            << "no dot past the end, however much allowance is left";
        EXPECT_GT(highest, c.lastPoint.y - kDelta - 1e-3f);
        // One dot per position, shrinking along the whole path: a later
        // segment rescales the dots before it rather than stacking new ones.
        const auto& dots = Dots(game).dots;
        ASSERT_EQ(dots.size(), Dots(game).positions.size());
        EXPECT_EQ(game.engine().CountActiveWithTag("DotLine"), static_cast<int>(dots.size()));
        for (size_t i = 1; i < dots.size(); ++i)
            EXPECT_LT(dots[i]->transform().localScale().x, dots[i - 1]->transform().localScale().x)
                << i;
    }
}

TEST(TrajectoryPreview, DotsTakeTheSkinColourAtHalfOpacityAndShrinkAlongThePath) {
    struct Case {
        UserEmpty::TYPE_INAPP skin;
        int entry;  // the catalogue entry whose colour tints the dots
    };
    for (const Case c :
         {Case{UserEmpty::TYPE_INAPP::BALL02, 2}, Case{UserEmpty::TYPE_INAPP::NODE, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        GameHarness game(Level({}));
        UserEmpty::type = c.skin;
        game.loadedBall()->lenghtLine = 2;
        Aim(game, kU);
        const engine::Color skin =
            game.root()->skillData.DataEmpties.at(static_cast<size_t>(c.entry)).color;
        const auto& dots = Dots(game).dots;
        ASSERT_EQ(dots.size(), 7u);
        float previous = kDotSize + 1;
        for (const auto& dot : dots) {
            const engine::Color tint = dot->GetComponent<engine::SpriteRenderer>()->color;
            EXPECT_EQ(tint, skin.WithAlpha(0.5f));
            const float scale = dot->transform().localScale().x;
            EXPECT_LT(scale, previous);
            EXPECT_GE(scale, 0.1f);
            previous = scale;
        }
        EXPECT_FLOAT_EQ(dots.front()->transform().localScale().x, kDotSize);
    }
}

TEST(TrajectoryPreview, DotsGoAtTheNextPhysicsStepAndAtTheNextPreview) {
    GameHarness game(Level({}));
    game.loadedBall()->lenghtLine = 2;
    Aim(game, kU);
    // While aiming, frames with and without a physics step each show the
    // one path: no dots are left over from the frame before.
    const auto& time = game.engine().time();
    bool sawFrameWithoutStep = false;
    for (int i = 0; i < 12; ++i) {
        const int64_t steps = time.fixedStepCount;
        game.RunFrames(1);
        sawFrameWithoutStep |= time.fixedStepCount == steps;
        EXPECT_EQ(Dots(game).dots.size(), 7u);
        EXPECT_EQ(game.engine().CountActiveWithTag("DotLine"), 7);
    }
    EXPECT_TRUE(sawFrameWithoutStep) << "at 60 frames a second some frames have no step";

    game.ReleaseAt(game.Rest() - kU * 2);
    ASSERT_EQ(game.gm()->numberBall_Current, 1);
    for (int i = 0; i < 3 && game.engine().CountActiveWithTag("DotLine") > 0; ++i) {
        const int64_t steps = time.fixedStepCount;
        game.RunFrames(1);
        if (time.fixedStepCount == steps) continue;
        EXPECT_EQ(game.engine().CountActiveWithTag("DotLine"), 0) << "gone with the step";
    }
    EXPECT_EQ(game.engine().CountActiveWithTag("DotLine"), 0);
    EXPECT_TRUE(Dots(game).positions.empty());
}

TEST(TrajectoryPreview, ASteadyAimKeepsItsDotsAndAShorterPathGivesTheRestBack) {
    GameHarness game(Level({}));
    game.loadedBall()->lenghtLine = 2;
    Aim(game, kU);
    auto shown = [&] {
        std::vector<const engine::GameObject*> objects;
        for (const auto& dot : Dots(game).dots) objects.push_back(dot.Get());
        return objects;
    };
    const auto before = shown();
    game.RunFrames(6);  // frames with and without a physics step
    EXPECT_EQ(shown(), before) << "the same dots, moved in place, not others from the pool";

    for (const float L : {1.0f, 0.0f}) {
        SCOPED_TRACE(L);
        game.loadedBall()->lenghtLine = L;
        game.RunFrames(1);
        const size_t want = static_cast<size_t>(std::ceil(L / kDelta));
        EXPECT_EQ(Dots(game).dots.size(), want);
        EXPECT_EQ(game.engine().CountActiveWithTag("DotLine"), static_cast<int>(want))
            << "the dots the shorter path no longer needs are off before the frame is drawn";
    }
}

TEST(TrajectoryPreview, TheDeveloperViewDrawsTheReflectedPathAsTheSolidLine) {
    {
        SCOPED_TRACE("nothing hit");
        GameHarness game(Level({}, true));
        EXPECT_TRUE(Line(game).enabled()) << "the solid line shows in the developer view";
        Aim(game, kU);
        EXPECT_EQ(Line(game).positionCount(), 0);
        EXPECT_TRUE(Dots(game).positions.empty());
    }
    {
        SCOPED_TRACE("one hit, nothing after it");
        GameHarness game(Level({WallWithLeftFaceAt(kRoot2)}, true));
        Aim(game, kU, 0.5f);
        const Vec2 pouch = game.sling()->transform().position().XY();
        const Vec2 v = kAim - pouch;  // as long as the pull: half a unit
        const Vec2 p1 = kAim + kU * 2;
        const Vec2 r1{-v.x, v.y};  // mirrored off the wall's left face
        ASSERT_NEAR(v.Magnitude(), 0.5f, 1e-4f);
        ASSERT_EQ(Line(game).positionCount(), 3);
        EXPECT_VEC_NEAR(Point(game, 0), pouch, 1e-4f);
        EXPECT_VEC_NEAR(Point(game, 1), p1, 1e-4f);
        EXPECT_VEC_NEAR(Point(game, 2), p1 + r1 * 5, 1e-3f);
        EXPECT_TRUE(Dots(game).positions.empty()) << "no dots in the developer view";
    }
}
