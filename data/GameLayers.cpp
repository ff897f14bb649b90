/*
 * Names the game's physics layers and switches off the collisions it does not want.
 */
#include "data/GameLayers.h"

#include "platform/physics/PhysicsLayers.h"

namespace kelvadi {

void GameLayers::Register() {
    using engine::PhysicsLayers;
    PhysicsLayers::SetLayerName(Ball, "Ball");
    PhysicsLayers::SetLayerName(Item, "Item");
    PhysicsLayers::SetLayerName(Ground, "Ground");
    PhysicsLayers::SetLayerName(Pickup, "Pickup");
    PhysicsLayers::SetLayerName(Effect, "Effect");
    PhysicsLayers::SetLayerCollision(Ball, Ball, false);
    // The loop reaches Effect itself too, so effects do not touch one another either.
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
        PhysicsLayers::SetLayerCollision(Effect, layer, false);
}

}  // namespace kelvadi
