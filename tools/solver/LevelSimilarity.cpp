/*
 * Turns level files into flat lists of pieces and scores how far two lists coincide. Collect walks
 * a level's object tree, carrying position, rotation and scale down through Frame, and keeps the
 * objects it can name a kind for. DropSharedPieces thins a whole set of layouts in place and
 * belongs before the comparison, since shared pieces raise the scores. Similarity tries mirrored
 * and shifted copies of one layout against the other and keeps the best matching;
 * MostSimilarLayouts runs it over all pairs.
 */
#include "tools/solver/LevelSimilarity.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <tuple>

namespace kelvadi::solver {
namespace {

// The playfield inside the standard arena's frame: walls and exits wholly
// beyond it are the frame.
constexpr float kInnerHalfWidth = 4.3f, kInnerTop = 6.0f, kFloor = -8.0f;
// Pieces further apart than this (world units) do not match.
constexpr float kMatchRadius = 0.8f;
// Angles further apart than this (degrees) do not match.
constexpr float kMatchDegrees = 45;

// A place in world units built up from the root: a child's position is scaled, then rotated, then
// added to its parent's. With a parent at (1, 2), turned 90 degrees and scaled by 2, a child at
// (3, 0) ends at (1, 8). Rotations add and scales multiply.
struct Frame {
    float x = 0, y = 0, rotation = 0, sx = 1, sy = 1;

    Frame Child(const nlohmann::json& object) const {
        float lx = 0, ly = 0, lr = 0, lsx = 1, lsy = 1;
        if (const auto p = object.find("position"); p != object.end() && p->is_array() &&
                                                    p->size() >= 2 && (*p)[0].is_number() &&
                                                    (*p)[1].is_number()) {
            lx = (*p)[0].get<float>();
            ly = (*p)[1].get<float>();
        }
        if (const auto r = object.find("rotation"); r != object.end() && r->is_number())
            lr = r->get<float>();
        if (const auto s = object.find("scale"); s != object.end() && s->is_array() &&
                                                 s->size() >= 2 && (*s)[0].is_number() &&
                                                 (*s)[1].is_number()) {
            lsx = (*s)[0].get<float>();
            lsy = (*s)[1].get<float>();
        }
        const float a = rotation * std::numbers::pi_v<float> / 180;
        const float px = lx * sx, py = ly * sy;
        return {x + px * std::cos(a) - py * std::sin(a), y + px * std::sin(a) + py * std::cos(a),
                rotation + lr, sx * lsx, sy * lsy};
    }
};

// Gives the first component of that type, or null. The pointer reaches into the parsed document
// and must not outlive it.
const nlohmann::json* ComponentOf(const nlohmann::json& object, const char* type) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const auto& c : *components)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

// The object's extent from its collider (or, failing one, its picture).
bool SizeOf(const nlohmann::json& object, float& w, float& h) {
    // Writes w and h just when the field holds two numbers, so a malformed size falls through to
    // the next source. Sizes are the object's own, before Collect applies the scale.
    auto pair = [&](const nlohmann::json* c, const char* field) {
        if (!c) return false;
        const auto v = c->find(field);
        if (v == c->end() || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() ||
            !(*v)[1].is_number())
            return false;
        w = std::fabs((*v)[0].get<float>());
        h = std::fabs((*v)[1].get<float>());
        return true;
    };
    if (pair(ComponentOf(object, "BoxCollider2D"), "size")) return true;
    if (const auto* c = ComponentOf(object, "CircleCollider2D")) {
        w = h = 2 * std::fabs(c->value("radius", 0.5f));
        return true;
    }
    if (const auto* c = ComponentOf(object, "PolygonCollider2D")) {
        const auto points = c->find("points");
        if (points != c->end() && points->is_array() && !points->empty()) {
            // The bounding box of the readable points: (-1, 0), (2, 0) and (0, 1) give 3 by 1.
            // With no readable point the limits stay inverted and the clamps below turn them into
            // 0.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const auto& p : *points) {
                if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
                    continue;
                minX = std::min(minX, p[0].get<float>());
                maxX = std::max(maxX, p[0].get<float>());
                minY = std::min(minY, p[1].get<float>());
                maxY = std::max(maxY, p[1].get<float>());
            }
            w = std::max(0.0f, maxX - minX);
            h = std::max(0.0f, maxY - minY);
            return true;
        }
    }
    return pair(ComponentOf(object, "SpriteRenderer"), "size");
}

bool HasCollider(const nlohmann::json& object) {
    return ComponentOf(object, "BoxCollider2D") || ComponentOf(object, "CircleCollider2D") ||
           ComponentOf(object, "PolygonCollider2D");
}

// What a level object is to the player: its kind, and how it moves or turns.
std::string KindOf(const nlohmann::json& item) {
    static const std::map<std::string, std::string> kinds = {
        {"BLOCK_DESTROY", "target"},     {"BLOCK_PUSH", "push"}, {"BLOCK_TRAP", "trap"},
        {"BLOCK_IMPASSABLE", "mirror"},  {"STAR", "star"},       {"EXTRA_BALL", "extra"},
        {"DIRECTION_BALL", "direction"}, {"PIN", "pin"},         {"PIN_ROTATE", "pin"}};
    const auto kind = kinds.find(item.value("m_Type_Object", "EXTRA_BALL"));
    // Suffixes become part of the kind, and kinds are compared as whole strings: a
    // "mirror+turning" does not match a plain "mirror".
    std::string name = kind == kinds.end() ? "other" : kind->second;
    const std::string pin = item.value("m_TypePin", "NONE");
    if (pin == "PIN_MOVE") name += "+moving";
    if (pin == "PIN_ROTATE") name += "+orbiting";
    if (pin == "PIN") name += item.value("freezePin", false) ? "+frozen" : "+spinning";
    if (item.value("isChangedDirectionWhenBallCollision", false)) name += "+turning";
    return name;
}

bool Directional(const std::string& kind) {
    return kind.starts_with("extra") || kind.starts_with("direction");
}

// Degrees between two directions: of lines (modulo 180) or of arrows.
float AngleApart(float a, float b, bool arrows) {
    const float period = arrows ? 360 : 180;
    // The shorter way round: lines at 10 and 170 differ by 160, which is 20 the other way, while
    // arrows at 0 and 180 stay 180 apart.
    float d = std::fmod(std::fabs(a - b), period);
    return std::min(d, period - d);
}

void Collect(const nlohmann::json& object, const Frame& parent, LevelLayout& layout) {
    if (!object.is_object()) return;
    const Frame frame = parent.Child(object);
    const bool active = object.value("active", true);
    if (active) {
        LevelPiece piece;
        piece.x = frame.x;
        piece.y = frame.y;
        const nlohmann::json* item = ComponentOf(object, "ItemController");
        const std::string tag = object.value("tag", "");
        float w = 0, h = 0;
        const bool sized = SizeOf(object, w, h);
        w *= std::fabs(frame.sx);
        h *= std::fabs(frame.sy);
        // The first matching test decides, so an item with a collider is never taken for a wall.
        // An object that fits none keeps an empty kind and is dropped.
        if (item) {
            piece.kind = KindOf(*item);
        } else if (ComponentOf(object, "ProjectileDragging")) {
            piece.kind = "sling";
        } else if (HasCollider(object) &&
                   (tag == "Ground" || object.value("layer", "") == "Ground")) {
            piece.kind = "exit";
        } else if (HasCollider(object) && tag == "Item") {
            piece.kind = "wall";
        }
        // The piece's centre decides, and for walls and exits alone: a wall centred at x = 4.5 is
        // left out, a star there stays.
        const bool frameSide = piece.kind == "wall" || piece.kind == "exit";
        const bool outside =
            std::fabs(piece.x) > kInnerHalfWidth || piece.y > kInnerTop || piece.y < kFloor;
        if (!piece.kind.empty() && !(frameSide && outside)) {
            piece.length = std::max(w, h);
            piece.thickness = std::min(w, h);
            // Points along the long side: a 1 by 4 box at rotation 0 gets 90. Launching pieces
            // keep their plain rotation, since a quarter turn would change their direction.
            piece.angle =
                Directional(piece.kind) || !sized || w >= h ? frame.rotation : frame.rotation + 90;
            layout.pieces.push_back(piece);
        }
    }
    if (const auto children = object.find("children");
        children != object.end() && children->is_array())
        for (const auto& child : *children) Collect(child, frame, layout);
}

// How well two pieces of one kind match: 0 (not at all) to 1.
float MatchQuality(const LevelPiece& a, const LevelPiece& b) {
    if (a.kind != b.kind) return 0;
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Quality falls with the square of the distance: 0.4 apart gives 1 - 0.25 = 0.75, and 0.8 or
    // more gives 0.
    const float d2 = (dx * dx + dy * dy) / (kMatchRadius * kMatchRadius);
    if (d2 >= 1) return 0;
    float q = 1 - d2;
    // The floor keeps the ratio defined for pieces with no size; lengths 2 and 4 halve the
    // quality.
    const float la = std::max(a.length, 0.01f), lb = std::max(b.length, 0.01f);
    q *= std::min(la, lb) / std::max(la, lb);
    // Angles count for launching pieces and for two elongated ones, dropping the quality to 0 at
    // 45 degrees. Two compact pieces ignore them, and a compact one against an elongated one costs
    // half.
    const bool arrows = Directional(a.kind);
    if (arrows || (a.Elongated() && b.Elongated()))
        q *= std::max(0.0f, 1 - AngleApart(a.angle, b.angle, arrows) / kMatchDegrees);
    else if (a.Elongated() != b.Elongated())
        q *= 0.5f;
    return q;
}

// The best one-to-one matching, taken greedily from the best pairs down.
double MatchedScore(const std::vector<LevelPiece>& a, const std::vector<LevelPiece>& b) {
    std::vector<std::tuple<float, size_t, size_t>> pairs;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < b.size(); ++k)
            if (const float q = MatchQuality(a[i], b[k]); q > 0) pairs.emplace_back(q, i, k);
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& l, const auto& r) { return std::get<0>(l) > std::get<0>(r); });
    // Each piece is used at most once: with pairs (0, 0) at 0.9, (0, 1) at 0.8 and (1, 0) at 0.8,
    // the first is taken, both others are blocked and the sum is 0.9.
    std::vector<bool> usedA(a.size()), usedB(b.size());
    double sum = 0;
    for (const auto& [q, i, k] : pairs) {
        if (usedA[i] || usedB[k]) continue;
        usedA[i] = usedB[k] = true;
        sum += q;
    }
    return sum;
}

std::vector<LevelPiece> Moved(const std::vector<LevelPiece>& pieces, bool mirrored, float dx,
                              float dy) {
    std::vector<LevelPiece> out = pieces;
    for (LevelPiece& p : out) {
        // Mirroring comes before the shift, so dx and dy are in mirrored coordinates. A line at 30
        // becomes -30, the same as 150.
        if (mirrored) {
            p.x = -p.x;
            p.angle = -p.angle;
        }
        p.x += dx;
        p.y += dy;
    }
    return out;
}

}  // namespace

bool ReadLayout(const std::string& file, int level, LevelLayout& layout, std::string& error) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto data = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || data.is_discarded() || !data.is_object() || !data.contains("root")) {
        error = file + ": not a level file";
        return false;
    }
    layout = {file, level, {}};
    Collect(data["root"], Frame{}, layout);
    return true;
}

void DropSharedPieces(std::vector<LevelLayout>& layouts) {
    if (layouts.size() < 10) return;
    using Key = std::tuple<std::string, long, long, long>;
    // Place and length to a tenth of a unit, so 1.18 and 1.23 both give 12; thickness and angle
    // take no part.
    auto keyOf = [](const LevelPiece& p) {
        return Key{p.kind, std::lround(p.x * 10), std::lround(p.y * 10),
                   std::lround(p.length * 10)};
    };
    auto shareable = [](const LevelPiece& p) {
        return p.kind == "wall" || p.kind == "exit" || p.kind == "sling";
    };
    std::map<Key, size_t> levelsWith;
    for (const LevelLayout& l : layouts) {
        std::vector<Key> keys;
        for (const LevelPiece& p : l.pieces)
            if (shareable(p)) keys.push_back(keyOf(p));
        // Repeats within one level go first, so that a count is a number of levels, not of pieces.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        for (const Key& k : keys) ++levelsWith[k];
    }
    // Runs once the counting is complete, so removals cannot change it. With 10 layouts a piece
    // must sit in 6; 5 * 2 = 10 is not enough.
    for (LevelLayout& l : layouts)
        std::erase_if(l.pieces, [&](const LevelPiece& p) {
            return shareable(p) && levelsWith[keyOf(p)] * 2 > layouts.size();
        });
}

double Similarity(const LevelLayout& a, const LevelLayout& b) {
    const size_t total = a.pieces.size() + b.pieces.size();
    // Two empty layouts count as equal, which also avoids dividing by zero; an empty one against a
    // filled one scores 0.
    if (total == 0) return 1;
    double best = 0;
    for (const bool mirrored : {false, true}) {
        const std::vector<LevelPiece> turned = Moved(a.pieces, mirrored, 0, 0);
        // Shifts that would lay a piece of a onto one of b, voted for by
        // every such pair in half-unit cells; the most voted are tried.
        std::map<std::pair<long, long>, std::pair<int, std::pair<double, double>>> votes;
        for (const LevelPiece& p : turned)
            for (const LevelPiece& q : b.pieces) {
                if (p.kind != q.kind) continue;
                const float dx = q.x - p.x, dy = q.y - p.y;
                // Shifts of 1.0 and 1.2 both round to cell 2 and are later averaged to 1.1, so a
                // cell keeps the count and the sums.
                auto& cell = votes[{std::lround(dx * 2), std::lround(dy * 2)}];
                ++cell.first;
                cell.second.first += dx;
                cell.second.second += dy;
            }
        // The unshifted comparison comes first and stays out of the sort, so it survives the cut
        // to six entries; up to five of the most voted shifts follow.
        std::vector<std::tuple<int, float, float>> shifts{{0, 0.0f, 0.0f}};
        for (const auto& [cell, vote] : votes)
            if (vote.first >= 2)
                shifts.emplace_back(vote.first, static_cast<float>(vote.second.first / vote.first),
                                    static_cast<float>(vote.second.second / vote.first));
        std::sort(shifts.begin() + 1, shifts.end(),
                  [](const auto& l, const auto& r) { return std::get<0>(l) > std::get<0>(r); });
        shifts.resize(std::min<size_t>(shifts.size(), 6));
        for (const auto& [count, dx, dy] : shifts)
            best = std::max(best, MatchedScore(Moved(turned, false, dx, dy), b.pieces));
    }
    // Twice the matched sum over all pieces, so unmatched ones on either side lower it: 7.2
    // matched between 10 and 8 pieces gives 14.4 / 18 = 0.8.
    return std::min(1.0, 2 * best / static_cast<double>(total));
}

std::vector<MostSimilar> MostSimilarLayouts(const std::vector<LevelLayout>& layouts) {
    std::vector<MostSimilar> most(layouts.size());
    for (size_t i = 0; i < layouts.size(); ++i)
        for (size_t k = i + 1; k < layouts.size(); ++k) {
            // Each pair is scored once and the result offered to both sides. The index test lets a
            // score of 0 register, and on a tie the earlier partner stays.
            const double s = Similarity(layouts[i], layouts[k]);
            if (most[i].index < 0 || s > most[i].score) most[i] = {static_cast<int>(k), s};
            if (most[k].index < 0 || s > most[k].score) most[k] = {static_cast<int>(i), s};
        }
    return most;
}

}  // namespace kelvadi::solver
