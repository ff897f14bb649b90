#include "platform/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) { (void)m_engine; }
void PhysicsWorld::DispatchContacts() {}

}  // namespace engine
