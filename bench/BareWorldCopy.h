#pragma once
// A bare Box2D copy of a live world (bodies, poses, velocities and
// fixtures), for measuring the game against the library doing the same
// work. Joints are not copied: the levels measured have none.
#include <box2d/box2d.h>

#include <memory>

std::unique_ptr<b2World> CopyBareWorld(const b2World& source);

// Steps the copy as the game does: one fixed step, the game's iterations.
void StepBare(b2World& world);

// The closest solid fixture along the ray, or false.
bool RaycastBare(b2World& world, b2Vec2 from, b2Vec2 to, b2Vec2& point, b2Vec2& normal);
