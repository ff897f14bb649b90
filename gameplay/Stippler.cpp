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

void Stippler::FixedUpdate() {
    if (!positions.empty()) Clear();
}

void Stippler::Clear() {
    DestroyAllDots();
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
    // the dots already shown; only its own positions take dots from the pool.
    const float step = (Size - 0.1f) / static_cast<float>(n);
    auto sizeAt = [&](size_t i) { return std::max(Size - step * static_cast<float>(i), 0.1f); };
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        const float scale = sizeAt(i);
        dots[i]->transform().SetLocalScale({scale, scale, scale});
    }
    for (size_t i = dots.size(); i < n; ++i) {
        GameObject* dot = GetOneDot(sizeAt(i));
        if (!dot) return;
        dot->transform().SetPosition({positions[i].x, positions[i].y, 0});
        dot->SetActive(true);
        dots.emplace_back(dot);
    }
}

GameObject* Stippler::GetOneDot(float scale) {
    GameManager* gm = GameManager::_instance.Get();
    GameObject* dot = gm ? gm->GetPooledObject("DotLine") : nullptr;
    if (!dot) return nullptr;
    int k = static_cast<int>(UserEmpty::type);
    if (k > 11) k = 0;
    Color colour;
    if (RootManager* root = RootManager::InstanceRoot.Get();
        root && k >= 0 && k < static_cast<int>(root->skillData.DataEmpties.size()))
        colour = root->skillData.DataEmpties[static_cast<size_t>(k)].color;
    if (auto* renderer = dot->GetComponent<SpriteRenderer>())
        renderer->color = colour.WithAlpha(0.5f);
    dot->transform().SetLocalScale({scale, scale, scale});
    return dot;
}

void Stippler::DestroyAllDots() {
    for (auto& dot : dots) {
        if (!dot) continue;
        dot->transform().SetLocalScale({0, 0, 0});
        dot->SetActive(false);
    }
    dots.clear();
}

}  // namespace kelvadi
