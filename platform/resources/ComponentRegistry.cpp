#include "platform/resources/ComponentRegistry.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    m_factories[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return m_factories.find(typeName) != m_factories.end();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, f] : m_factories) names.push_back(name);
    return names;
}

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<TrailRenderer>();
    registry.Register<ParticleBurst>();
    registry.Register<RectTransform>();
    registry.Register<CanvasGroup>();
    RegisterUiComponents(registry);
    registry.Register<AudioSource>();
    registry.Register<Rigidbody2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<PolygonCollider2D>();
    registry.Register<HingeJoint2D>();
}

}  // namespace engine
