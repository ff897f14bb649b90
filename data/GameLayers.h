#pragma once
// The physics layers the game uses, named once at start-up before any level
// loads.
namespace kelvadi {

struct GameLayers {
    static constexpr int Ball = 8;     // balls do not collide with each other
    static constexpr int Item = 9;     // walls and blocks: the ball bounces off them, rays see them
    static constexpr int Ground = 10;  // the arena's exits
    static constexpr int Pickup = 11;  // stars and pick-ups (triggers)
    static constexpr int Effect = 12;  // effects and markers, touching nothing

    static void Register();
};

}  // namespace kelvadi
