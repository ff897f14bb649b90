/*
 * Hands the engine's component types to a registry in one pass: six for rendering, fifteen for the
 * UI, one for audio and five for physics. Each type goes in as a template argument, so the
 * includes above supply the full definitions that the calls need. The function keeps no state of
 * its own and works only on the registry its caller passes in.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/UiBurst.h"
#include "platform/ui/UiImage.h"

namespace engine {

// A new engine component needs both its include above and a line here. The calls are grouped by
// folder, as the includes are, which makes a missing one easier to spot.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<PolygonRenderer>();
    registry.Register<TrailRenderer>();
    registry.Register<ParticleBurst>();
    // The UI types run from here to Screen.
    registry.Register<RectTransform>();
    registry.Register<CanvasGroup>();
    registry.Register<Canvas>();
    registry.Register<UiImage>();
    registry.Register<UiBurst>();
    registry.Register<Text>();
    registry.Register<Typewriter>();
    registry.Register<Mask>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Toggle>();
    registry.Register<ScrollRect>();
    registry.Register<RecyclingList>();
    registry.Register<EventSystem>();
    registry.Register<Screen>();
    registry.Register<AudioSource>();
    // The physics types come last: the body, its three collider shapes and the hinge joint.
    registry.Register<Rigidbody2D>();
    registry.Register<CircleCollider2D>();
    registry.Register<BoxCollider2D>();
    registry.Register<PolygonCollider2D>();
    registry.Register<HingeJoint2D>();
}

}  // namespace engine
