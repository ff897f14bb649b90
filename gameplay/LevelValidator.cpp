/*
 * Gathers one line of text, prefixed with the file name, for each rule a level's slingshot setup
 * breaks, and leaves the level untouched. The rules run from existence to geometry: a wrong number
 * of slingshots, or a missing holder, rest point or aim point, ends the run early because later
 * rules read through them. Otherwise the findings pile up, so one run can report several.
 */
#include "gameplay/LevelValidator.h"

#include <cmath>
#include <fmt/format.h>

#include "gameplay/LevelController.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Transform.h"

namespace kelvadi {
namespace {

using namespace engine;

bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 1e-4f; }

bool Plain(const Transform& t) {
    // The scale includes that of the ancestors, so a stretched object higher up fails this too.
    const Vec3 s = t.lossyScale();
    return std::fabs(t.rotation()) < 1e-4f && std::fabs(s.x - 1) < 1e-4f && std::fabs(s.y - 1) < 1e-4f;
}

}  // namespace

std::vector<std::string> LevelValidator::Validate(const GameObject& level, std::string_view file) {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(fmt::format("{}: {}", file, text)); };

    if (!level.GetComponent<LevelController>()) problem("the root object needs a LevelController");
    std::vector<ProjectileDragging*> slingshots;
    level.ForEachInTree_Const([&](const GameObject& o) { o.GetComponents(slingshots); });
    if (slingshots.size() != 1) {
        problem(fmt::format("a level needs exactly one ProjectileDragging, found {}", slingshots.size()));
        return problems;
    }
    const ProjectileDragging& sling = *slingshots.front();
    const std::string name = sling.gameObject().name();
    const Transform* holder = sling.transform().parent();
    const Transform* rest = sling.parrentTrn.Get();
    const GameObject* aim = sling.catapultCenter.Get();
    if (!holder) problem(fmt::format("slingshot \"{}\" needs a parent (the holder that turns)", name));
    if (!rest) problem(fmt::format("slingshot \"{}\": parrentTrn (the rest point) is not set", name));
    if (!aim) problem(fmt::format("slingshot \"{}\": catapultCenter (the aim point) is not set", name));
    // Written as not greater than zero so that a NaN speed is reported as well; the upper bound
    // itself is allowed.
    if (!(sling.speed > 0) || sling.speed > kMaxLaunchSpeed)
        problem(fmt::format("slingshot \"{}\": speed {} is outside (0, {}]", name, sling.speed, kMaxLaunchSpeed));
    if (!holder || !rest || !aim) return problems;

    // The launch is measured from the pouch to the aim point and the pull
    // from the rest point; both assume the three coincide and nothing
    // between them turns or stretches.
    const Vec2 h = holder->position().XY();
    if (!Near(h, rest->position().XY()) || !Near(h, aim->transform().position().XY()))
        problem(fmt::format("slingshot \"{}\": the holder, parrentTrn and catapultCenter must be at one point", name));
    if (!Plain(*rest)) problem(fmt::format("slingshot \"{}\": parrentTrn must not be rotated or scaled", name));
    // A holder at the top of the tree has no parent and passes.
    if (const Transform* outer = holder->parent(); outer && !Plain(*outer))
        problem(fmt::format("slingshot \"{}\": the holder's parent must not be rotated or scaled", name));
    // Dragging turns the holder by a drag vector read in the rest point's frame. A rest point
    // under the holder would turn with it, so each frame's result would feed into the next.
    if (rest->IsChildOf(*holder)) problem(fmt::format("slingshot \"{}\": parrentTrn must not be under the holder", name));
    if (!sling.m_spring) problem(fmt::format("slingshot \"{}\": m_spring (where a hint puts the ball) is not set", name));
    return problems;
}

}  // namespace kelvadi
