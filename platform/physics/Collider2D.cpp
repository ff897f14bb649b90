#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

// Sections: shape helpers, lifecycle, attaching, per-step refresh.

namespace {

constexpr float kMinRadius = 1e-4f;
// Smaller shapes make Box2D's mass and normal computations degenerate.
constexpr float kMinArea = 1e-5f;

bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Sane(float value, float fallback) {
    return std::isfinite(value) && value >= 0 ? value : fallback;
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull (monotone chain); repeated and collinear
// points drop out. Returns the hull's size.
int ConvexHull(const Vec2* in, int n, Vec2* out) {
    std::array<Vec2, ColliderGeometry::kMaxPoints> p{};
    std::copy(in, in + n, p.begin());
    std::sort(p.begin(), p.begin() + n,
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 2 * ColliderGeometry::kMaxPoints> h{};
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    const int count = std::max(0, k - 1);  // the last point repeats the first
    std::copy(h.begin(), h.begin() + count, out);
    return count;
}

// A polygon Box2D accepts without tripping its checks: at least three
// corners, no two closer than its welding distance, some area.
bool MakePolygon(const Vec2* points, int n, float rounding, b2PolygonShape& shape, int& hullCount) {
    hullCount = 0;
    if (n < 3 || n > ColliderGeometry::kMaxPoints) return false;
    for (int i = 0; i < n; ++i)
        if (!Finite(points[i])) return false;
    std::array<Vec2, ColliderGeometry::kMaxPoints> hull{};
    hullCount = ConvexHull(points, n, hull.data());
    if (hullCount < 3) return false;
    float area = 0;
    for (int i = 0; i < hullCount; ++i) area += Cross({0, 0}, hull[i], hull[(i + 1) % hullCount]);
    if (0.5f * area < kMinArea) return false;
    for (int i = 0; i < hullCount; ++i)
        for (int j = i + 1; j < hullCount; ++j)
            if ((hull[i] - hull[j]).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return false;
    std::array<b2Vec2, ColliderGeometry::kMaxPoints> v{};
    for (int i = 0; i < hullCount; ++i) v[i] = ToB2(hull[i]);
    shape.Set(v.data(), hullCount);
    shape.m_radius = b2_polygonRadius + std::max(0.0f, rounding);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

Collider2D::~Collider2D() {
    // Objects normally leave through OnDisable; never leave a shape behind.
    if (m_state.world) {
        Detach(false);
        m_state.world->Unregister(*this);
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(*this).Register(*this);
}

void Collider2D::OnDisable() {
    if (!m_state.world) return;
    Detach(false);
    m_state.carried.clear();
    m_state.world->Unregister(*this);
}

void Collider2D::OnDestroy() {
    OnDisable();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        Rigidbody2D* rb = o->GetComponent<Rigidbody2D>();
        if (rb && rb->enabled()) return rb;
    }
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return FindRigidbody();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return m_state.fixture && Finite(point) && m_state.fixture->TestPoint(ToB2(point));
}

// ---------------------------------------------------------------- attaching

Collider2D::Holder Collider2D::DesiredHolder(const Rigidbody2D* rb) const {
    if (!rb) return isTrigger ? Holder::Proxy : Holder::OwnStatic;
    // Box2D pairs nothing that is not dynamic: a trigger on a kinematic or
    // static body sits on a dynamic stand-in that copies that body's pose.
    if (isTrigger && rb->m_state.type != RigidbodyType2D::Dynamic) return Holder::Proxy;
    return Holder::Body;
}

const Transform& Collider2D::FrameTransform(const Rigidbody2D* rb) const {
    return rb ? rb->transform() : transform();
}

void Collider2D::ComputeFrame(const Transform& frame, Affine2& out, float& radiusScale) const {
    // The body's frame is rigid (no scale): the shape carries the frame
    // object's world scale and the local poses between it and this object.
    // Built from local values only, so it does not drift as the body moves.
    const Vec3 fs = frame.lossyScale();
    if (&transform() == &frame) {  // the common case: the shape is on the body's own object
        out = Affine2{fs.x, 0, 0, fs.y, 0, 0};
        radiusScale = std::max(std::fabs(fs.x), std::fabs(fs.y));
        return;
    }
    Affine2 chain;
    for (const Transform* t = &transform(); t && t != &frame; t = t->parent()) {
        const Vec3 ls = t->localScale();
        chain = Affine2::TRS(t->localPosition().XY(), t->localRotation(), {ls.x, ls.y}) * chain;
    }
    out = Affine2{fs.x, 0, 0, fs.y, 0, 0} * chain;
    const Vec3 own = transform().lossyScale();
    radiusScale = std::max(std::fabs(own.x), std::fabs(own.y));
}

void Collider2D::Attach() {
    Rigidbody2D* rb = FindRigidbody();
    const bool carry = std::exchange(m_state.carryContacts, false);
    if (rb && !rb->m_state.body) {
        // Its body comes with its OnEnable, which attaches everyone again.
        Detach(carry);
        return;
    }
    const Holder want = DesiredHolder(rb);
    if (m_state.fixture && m_state.holder == want && m_state.rb == rb) return;
    Detach(carry);
    Build(rb, want);
}

void Collider2D::Build(Rigidbody2D* rb, Holder holder) {
    State& s = m_state;
    ColliderGeometry g;
    const std::string_view problem = LocalGeometry(g);
    Affine2 frame;
    float radiusScale = 1;
    ComputeFrame(FrameTransform(rb), frame, radiusScale);
    s.builtGeometry = g;
    s.builtFrame = frame;
    s.builtRadiusScale = radiusScale;
    s.framePose = kNoPose;
    s.builtTrigger = isTrigger;
    s.builtLayer = gameObject().layer();
    s.builtFriction = friction;
    s.builtBounciness = bounciness;
    s.shapeFailed = true;  // until the fixture exists; retried when an input changes
    auto fail = [&](std::string_view why) {
        Log::Error("{} on \"{}\": {}; it has no shape", GetTypeName(), gameObject().name(), why);
    };
    if (!problem.empty()) return fail(problem);

    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape = nullptr;
    if (g.kind == ColliderGeometry::Kind::Circle) {
        const Vec2 c = frame.Apply(g.center);
        const float r = g.radius * radiusScale;
        if (!Finite(c) || !std::isfinite(r) || r < kMinRadius)
            return fail("its radius times its scale is too small");
        circle.m_p = ToB2(c);
        circle.m_radius = r;
        shape = &circle;
    } else {
        std::array<Vec2, ColliderGeometry::kMaxPoints> pts{};
        for (int i = 0; i < g.count; ++i) pts[i] = frame.Apply(g.points[i]);
        int hull = 0;
        if (!MakePolygon(pts.data(), g.count, g.edgeRadius * radiusScale, polygon, hull))
            return fail("its outline times its scale is too small or too flat to collide");
        if (hull != g.count)
            Log::Warning("{} on \"{}\": the outline is not convex; it collides as its convex hull",
                         GetTypeName(), gameObject().name());
        shape = &polygon;
    }

    b2Body* body = nullptr;
    if (holder == Holder::Body) {
        body = rb->m_state.body;
    } else {
        b2BodyDef def;
        if (rb) {
            const b2Body* src = rb->m_state.body;
            def.position = src->GetPosition();
            def.angle = src->GetAngle();
            def.linearVelocity = src->GetLinearVelocity();
            def.angularVelocity = src->GetAngularVelocity();
        } else {
            const Vec3 p = transform().position();
            const float r = transform().rotation();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r))
                return fail("its object's pose is not a finite number");
            def.position = {p.x, p.y};
            def.angle = r * Mathf::Deg2Rad;
            s.knownPos = p.XY();
            s.knownRot = r;
            s.knownPose = kNoPose;
            s.moved = false;
        }
        if (holder == Holder::Proxy) {
            def.type = b2_dynamicBody;
            def.gravityScale = 0;
            def.allowSleep = false;  // an awake body keeps its sensor contacts up to date
        } else {
            def.type = b2_staticBody;
        }
        s.ownBody = s.world->world().CreateBody(&def);
        body = s.ownBody;
    }

    b2FixtureDef fd;
    fd.shape = shape;
    fd.friction = Sane(friction, 0.4f);
    fd.restitution = Sane(bounciness, 0);
    // Solid parts weigh by area (Rigidbody2D scales that to its mass);
    // triggers and stand-ins weigh nothing, so they never shift the centre.
    fd.density = (holder == Holder::Body && !isTrigger) ? 1.0f : 0.0f;
    fd.isSensor = isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    s.fixture = body->CreateFixture(&fd);
    s.holder = holder;
    s.rb = rb;
    s.shapeFailed = false;
    if (holder == Holder::Body && !isTrigger) rb->m_state.massDirty = true;
}

void Collider2D::CollectTouching() {
    b2Fixture* f = m_state.fixture;
    if (!f) return;
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        b2Fixture* other = c->GetFixtureA() == f   ? c->GetFixtureB()
                           : c->GetFixtureB() == f ? c->GetFixtureA()
                                                   : nullptr;
        if (!other) continue;
        if (Collider2D* oc = ColliderOf(other)) m_state.carried.emplace_back(oc);
    }
}

void Collider2D::Detach(bool carryContacts) {
    State& s = m_state;
    if (!s.fixture && !s.ownBody) {
        s.holder = Holder::None;
        s.rb = nullptr;
        return;
    }
    if (carryContacts) {
        CollectTouching();
    } else {
        s.carried.clear();
    }
    if (s.fixture && s.holder == Holder::Body) {
        s.fixture->GetBody()->DestroyFixture(s.fixture);
        if (s.rb) s.rb->m_state.massDirty = true;
    }
    s.fixture = nullptr;
    if (s.ownBody) {
        s.world->world().DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }
    s.holder = Holder::None;
    s.rb = nullptr;
}

void Collider2D::ApplyFilter() {
    // Layers are checked in the world's contact filter (Box2D's own filter
    // bits hold only 16 layers); this makes it look again.
    b2Fixture* f = m_state.fixture;
    if (!f) return;
    // Whatever rested on a contact that goes away must wake up and fall.
    b2Body* body = f->GetBody();
    body->SetAwake(true);
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
        if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f)
            ce->other->SetAwake(true);
    f->Refilter();
}

// ---------------------------------------------------------- per-step refresh

void Collider2D::RefreshShape() {
    State& s = m_state;
    if (s.holder == Holder::None && !s.shapeFailed) return;  // waiting to attach
    if (isTrigger != s.builtTrigger) {
        // Another kind of contact: what it touched reports afresh.
        Detach(false);
        Attach();
        return;
    }
    Rigidbody2D* rb = s.holder == Holder::None ? FindRigidbody() : s.rb;
    if (rb && !rb->m_state.body) return;
    ColliderGeometry g;
    LocalGeometry(g);
    // The frame is made of the poses from this object up: while none of
    // them changed, it is the one last found current.
    bool frameSame = true;
    const uint64_t pose = transform().worldPoseSerial();
    if (pose != s.framePose || rb != s.frameRb) {
        Affine2 frame;
        float radiusScale = 1;
        ComputeFrame(FrameTransform(rb), frame, radiusScale);
        frameSame = SameAffine(frame, s.builtFrame) && radiusScale == s.builtRadiusScale;
        if (frameSame) {
            s.framePose = pose;
            s.frameRb = rb;
        }
    }
    if (!g.SameAs(s.builtGeometry) || !frameSame) {
        // Resized, rescaled or moved on its body: the same shape in a new
        // form, so the pairs it touches stay quiet.
        Detach(true);
        Attach();
        return;
    }
    if (gameObject().layer() != s.builtLayer) {
        s.builtLayer = gameObject().layer();
        ApplyFilter();
    }
    if (friction != s.builtFriction || bounciness != s.builtBounciness) {
        s.builtFriction = friction;
        s.builtBounciness = bounciness;
        if (b2Fixture* f = s.fixture) {
            f->SetFriction(Sane(friction, 0.4f));
            f->SetRestitution(Sane(bounciness, 0));
            for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
                if (ce->contact->GetFixtureA() != f && ce->contact->GetFixtureB() != f) continue;
                ce->contact->ResetFriction();
                ce->contact->ResetRestitution();
            }
        }
    }
}

void Collider2D::SyncOwnBody() {
    State& s = m_state;
    b2Body* own = s.ownBody;
    if (!own) return;
    if (s.rb) {
        // A stand-in: where the body it stands for is, moving as it moves.
        const b2Body* src = s.rb->m_state.body;
        if (!src) return;
        const b2Vec2& p = src->GetPosition();
        if (own->GetPosition().x != p.x || own->GetPosition().y != p.y ||
            own->GetAngle() != src->GetAngle())
            own->SetTransform(p, src->GetAngle());
        own->SetLinearVelocity(src->GetLinearVelocity());
        own->SetAngularVelocity(src->GetAngularVelocity());
        return;
    }
    const Transform& t = transform();
    // A static object that did not move (most of a level) costs no matrices.
    const uint64_t pose = t.worldPoseSerial();
    if (pose == s.knownPose) return;
    const Vec3 p = t.position();
    const float r = t.rotation();
    s.knownPose = pose;
    if (p.x == s.knownPos.x && p.y == s.knownPos.y && r == s.knownRot) return;
    s.knownPos = p.XY();
    s.knownRot = r;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) return;
    own->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
    own->SetAwake(true);
    s.moved = true;
}

}  // namespace engine
