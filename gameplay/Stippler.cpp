#include "gameplay/Stippler.h"

#include <cmath>

#include "data/UserEmpty.h"
#include "frontend/RootManager.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace kelvadi {

using namespace engine;

Stippler* Stippler::Instance(Engine& engine) {
    if (!instance) instance = engine.FindObjectOfType<Stippler>();
    return instance.Get();
}

void Stippler::Awake() {
    if (!(Delta > 0)) {
        Log::Error("Stippler: Delta must be positive (was {}); using 0.25", Delta);
        Delta = 0.25f;
    }
}

void Stippler::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void Stippler::OnDisable() {
    ReleaseSpares();
}

void Stippler::FixedUpdate() {
    if (!positions.empty()) Clear();
}

void Stippler::LateUpdate() {
    ReleaseSpares();
}

void Stippler::Clear() {
    // The dots stay on as spares, ahead of any spares not yet taken.
    m_spares.erase(m_spares.begin(), m_spares.begin() + static_cast<std::ptrdiff_t>(m_spareTaken));
    m_spareTaken = 0;
    m_spares.insert(m_spares.begin(), dots.begin(), dots.end());
    dots.clear();
    positions.clear();
}

void Stippler::DrawStippler(Vec2 start, Vec2 end) {
    const float length = Vec2::Distance(start, end);
    const Vec2 dir = (end - start).Normalized();
    // Dots at start, start + Delta, ... strictly short of end.
    const int n = std::min(static_cast<int>(std::ceil(length / Delta)), kMaxDotsPerSegment);
    for (int i = 0; i < n; ++i) {
        const Vec2 q = start + dir * (Delta * static_cast<float>(i));
        if (!(length > Vec2::Distance(q, start))) break;
        positions.push_back(q);
    }
    Render();
}

void Stippler::Render() {
    const size_t n = positions.size();
    if (n == 0) return;
    // The sizes fall along the whole path so far, so a new segment rescales
    // the dots already shown; only its own positions take dots.
    const float step = (Size - 0.1f) / static_cast<float>(n);
    auto sizeAt = [&](size_t i) { return std::max(Size - step * static_cast<float>(i), 0.1f); };
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        const float scale = sizeAt(i);
        dots[i]->transform().SetLocalScale({scale, scale, scale});
    }
    const Color colour = DotColour();
    // The dots share one parent (the pool's holder): its world-to-local map
    // is worked out once, exactly as SetPosition works it out per call.
    const Transform* parent = nullptr;
    Affine2 toParent;
    float parentZ = 0;
    for (size_t i = dots.size(); i < n; ++i) {
        GameObject* dot = TakeDot(sizeAt(i), colour);
        if (!dot) return;
        Transform& t = dot->transform();
        const Transform* p = t.parent();
        if (p && p != parent) {
            parent = p;
            toParent = p->LocalToWorld().Inverse();
            parentZ = p->position().z;
        }
        if (p) {
            const Vec2 local = toParent.Apply(positions[i]);
            t.SetLocalPosition({local.x, local.y, 0 - parentZ});
        } else {
            t.SetPosition({positions[i].x, positions[i].y, 0});
        }
        dot->SetActive(true);
        dots.emplace_back(dot);
    }
}

Color Stippler::DotColour() const {
    int k = static_cast<int>(UserEmpty::type);
    if (k > 11) k = 0;
    Color colour;
    if (RootManager* root = RootManager::InstanceRoot.Get();
        root && k >= 0 && k < static_cast<int>(root->skillData.DataEmpties.size()))
        colour = root->skillData.DataEmpties[static_cast<size_t>(k)].color;
    return colour.WithAlpha(0.5f);
}

void Stippler::Dress(GameObject& dot, float scale, Color colour) const {
    if (auto* renderer = dot.GetComponent<SpriteRenderer>()) renderer->color = colour;
    dot.transform().SetLocalScale({scale, scale, scale});
}

GameObject* Stippler::TakeDot(float scale, Color colour) {
    while (m_spareTaken < m_spares.size()) {
        // A spare that something else switched off (the pool taken back at
        // the end of a level) is the pool's again.
        GameObject* dot = m_spares[m_spareTaken++].Get();
        if (dot && dot->activeSelf()) {
            Dress(*dot, scale, colour);
            return dot;
        }
    }
    return GetOneDot(scale);
}

GameObject* Stippler::GetOneDot(float scale) {
    GameManager* gm = GameManager::_instance.Get();
    GameObject* dot = gm ? gm->GetPooledObject("DotLine") : nullptr;
    if (!dot) return nullptr;
    Dress(*dot, scale, DotColour());
    return dot;
}

void Stippler::ReleaseSpares() {
    for (size_t i = m_spareTaken; i < m_spares.size(); ++i) {
        GameObject* dot = m_spares[i].Get();
        if (!dot || !dot->activeSelf()) continue;
        dot->transform().SetLocalScale({0, 0, 0});
        dot->SetActive(false);
    }
    m_spares.clear();
    m_spareTaken = 0;
}

void Stippler::DestroyAllDots() {
    for (auto& dot : dots) {
        if (!dot) continue;
        dot->transform().SetLocalScale({0, 0, 0});
        dot->SetActive(false);
    }
    dots.clear();
    ReleaseSpares();
}

}  // namespace kelvadi
