#pragma once
// The 2D physics world of an engine (placeholder until the Box2D layer lands).
namespace engine {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : m_engine(engine) {}
    // One fixed step of the simulation.
    void Step(float dt);
    // Trigger and collision callbacks recorded by the last Step.
    void DispatchContacts();

private:
    Engine& m_engine;
};

}  // namespace engine
