/*
 * Turns quads, polygons and strips into one indexed triangle list and hands it to the device. Each
 * Add method appends its vertices and offsets its indices by the vertex count it started from, so
 * shapes pile up until Clear(). Draw() leaves the buffer as it is, so whoever reuses it has to
 * clear it first.
 */
#include "platform/render/GeometryBuffer.h"

namespace engine {

namespace {

Vec2 LeftNormal(Vec2 direction) {
    return {-direction.y, direction.x};
}

}  // namespace

void GeometryBuffer::AddQuad(const Vec2 (&c)[4], Vec2 uvMin, Vec2 uvMax, Color color) {
    const int base = static_cast<int>(m_vertices.size());
    m_vertices.push_back({c[0], color, uvMin});
    m_vertices.push_back({c[1], color, {uvMax.x, uvMin.y}});
    m_vertices.push_back({c[2], color, uvMax});
    m_vertices.push_back({c[3], color, {uvMin.x, uvMax.y}});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

namespace {

// Twice the signed area of the triangle o, a, b. With o at the origin, a = (1, 0) and b = (0, 1)
// it is 1; swapping a and b makes it -1, and points on one line give 0.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Holds only for a triangle of positive winding, which AddPolygon has checked by the time it asks.
// Points on an edge count as inside.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

void GeometryBuffer::AddPolygon(std::span<const Vec2> outline, Vec2 uv, Color color) {
    const size_t n = outline.size();
    if (n < 3) return;
    const int base = static_cast<int>(m_vertices.size());
    for (const Vec2& p : outline) m_vertices.push_back({p, color, uv});
    // Ear clipping on a counter-clockwise ring of indices.
    float area = 0;
    // The sign of this sum tells the winding. A negative one gets the ring built backwards, so
    // that convex corners give a positive Cross below whichever way the outline came.
    for (size_t i = 0; i < n; ++i) area += Cross({0, 0}, outline[i], outline[(i + 1) % n]);
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area >= 0 ? i : n - 1 - i);
    size_t guard = 0;
    // A pass either cuts one ear, shortening the ring by one, or returns. A simple outline of 5
    // corners takes two passes and ends with the last three corners as its third triangle.
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                      ic = ring[(i + 1) % ring.size()];
            const Vec2 a = outline[static_cast<size_t>(ia)], b = outline[static_cast<size_t>(ib)],
                       c = outline[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (const int k : ring) {
                // The ear's own corners lie on its edges and would count as inside.
                if (k == ia || k == ib || k == ic) continue;
                if (Inside(outline[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            for (const int k : {ia, ib, ic}) m_indices.push_back(base + k);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // No corner qualifies, as can happen when the outline crosses itself. The triangles cut so
        // far stay in the buffer.
        if (!clipped) return;
    }
    if (ring.size() == 3)
        for (const int k : ring) m_indices.push_back(base + k);
}

void GeometryBuffer::AddStrip(std::span<const StripPoint> input, Vec2 uvMin, Vec2 uvMax) {
    // Drop repeated points: a zero-length segment has no direction.
    m_scratch.clear();
    for (const StripPoint& p : input) {
        // The distance is squared, so 1e-4 means 0.01 pixels. It is measured from the last point
        // kept, so a run of tiny steps still adds a point once it has moved far enough.
        if (!m_scratch.empty() && (p.position - m_scratch.back().position).SqrMagnitude() < 1e-4f)
            continue;
        m_scratch.push_back(p);
    }
    const size_t n = m_scratch.size();
    if (n < 2) return;

    float total = 0;
    for (size_t i = 1; i < n; ++i)
        total += Vec2::Distance(m_scratch[i - 1].position, m_scratch[i].position);

    const int base = static_cast<int>(m_vertices.size());
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const StripPoint& p = m_scratch[i];
        if (i > 0) along += Vec2::Distance(m_scratch[i - 1].position, p.position);
        const Vec2 in = i > 0 ? (p.position - m_scratch[i - 1].position).Normalized() : Vec2{};
        const Vec2 out = i + 1 < n ? (m_scratch[i + 1].position - p.position).Normalized() : Vec2{};
        // The first point has no incoming segment and takes the normal of the outgoing one.
        const Vec2 segmentNormal = LeftNormal(i > 0 ? in : out);
        Vec2 offset = segmentNormal * (p.width * 0.5f);
        if (i > 0 && i + 1 < n) {
            const Vec2 miter = LeftNormal(in + out).Normalized();
            // cos of half the turn; 0.5 lets the mitre grow to twice the half
            // width (a 120 degree turn) before it is held there.
            const float cosHalf = Vec2::Dot(miter, segmentNormal);
            // When the line doubles straight back, in + out vanishes and gives no mitre direction,
            // so the segment normal stays. Otherwise the division keeps the segments at full
            // width: a right-angle turn has a cosHalf of about 0.707 and an offset of about 1.41
            // half widths.
            if (miter.SqrMagnitude() > 0.5f)
                offset = miter * (p.width * 0.5f / std::max(cosHalf, 0.5f));
        }
        const float u = uvMin.x + (uvMax.x - uvMin.x) * (total > 0 ? along / total : 0);
        m_vertices.push_back({p.position + offset, p.color, {u, uvMin.y}});
        m_vertices.push_back({p.position - offset, p.color, {u, uvMax.y}});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(i) * 2;
        // Each point owns two vertices, one per side: a and a + 1 here, a + 2 and a + 3 at the
        // next point. The triangles share the edge from a + 1 to a + 2.
        for (int k : {0, 1, 2, 1, 3, 2}) m_indices.push_back(a + k);
    }
}

void GeometryBuffer::Draw(RenderDevice& device, TextureId texture) const {
    if (!m_indices.empty()) device.DrawGeometry(texture, m_vertices, m_indices);
}

void GeometryBuffer::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace engine
