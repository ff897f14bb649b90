#pragma once
// Brings the lifecycle state of a subtree in line with its active state:
// Awake on first activation, OnEnable / OnDisable on changes, routines
// stopped on deactivation. Walks a snapshot of the subtree taken before any
// callback runs, parents before children, so a callback may reparent,
// create or destroy objects safely.
namespace engine {

class GameObject;
class Component;

class ActivationWalk {
  public:
    static void Apply(GameObject& root);
    // One component (after AddComponent or SetEnabled).
    static void ApplyComponent(Component& component);
};

}  // namespace engine
