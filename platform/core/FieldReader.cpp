/*
 * Reads typed values out of a parsed JSON tree and gathers errors, each with its path, instead of
 * stopping at the first. A stack of frames marks the current node: EnterMember and EnterIndex
 * push, Leave pops, and the Read overloads look at the top. A read that fails records an error and
 * leaves the caller's value as it was. References between objects are queued while reading and
 * connected later by ResolveReferences.
 */
#include "platform/core/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace engine {

using nlohmann::json;

// One level of the descent. The node points into the caller's tree, which must stay alive and
// unchanged while values are read; `visited` holds the names asked for at this level, for
// CheckUnknownKeys.
struct FieldReader::Frame {
    const json* node;
    std::string segment;
    std::vector<std::string> visited;
};

namespace {

const char* KindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::binary:
            return "binary data";
        default:
            return "a number";
    }
}

// A JSON number as a float: false when it is not a number, or when it would
// not survive the narrowing (1e308 is a finite double but an infinite float).
bool ToFloat(const json& node, float& out) {
    if (!node.is_number()) return false;
    const double d = node.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

FieldReader::FieldReader(std::string file, const void* root, std::string path)
    : m_file(std::move(file)), m_stack(new std::vector<Frame>()) {
    // `root` must point to an nlohmann::json, since the cast can't check it. This bottom frame has
    // to stay: the other methods take back() without testing for an empty stack.
    m_stack->push_back(Frame{static_cast<const json*>(root), std::move(path), {}});
}

FieldReader::~FieldReader() {
    delete m_stack;
}

std::string FieldReader::CurrentPath() const {
    std::string p;
    // Segments carry their own slash, so an empty root path, "/items" and "/2" give "/items/2".
    for (const auto& f : *m_stack) p += f.segment;
    return p.empty() ? "/" : p;
}

void FieldReader::Error(std::string_view message) {
    m_errors.push_back({m_file, CurrentPath(), std::string(message)});
}

// Call Leave only after a true result, as false means no frame was pushed. An absent member is no
// error here; Require is what reports one.
bool FieldReader::EnterMember(std::string_view name) {
    Frame& top = m_stack->back();
    if (!top.node->is_object()) return false;
    top.visited.emplace_back(name);
    auto it = top.node->find(name);
    if (it == top.node->end()) return false;
    m_stack->push_back(Frame{&*it, fmt::format("/{}", name), {}});
    return true;
}

void FieldReader::EnterIndex(int index) {
    const json& node = *m_stack->back().node;
    // at() throws when the node is not an array or the index is outside it, so check ArraySize
    // first.
    m_stack->push_back(Frame{&node.at(static_cast<size_t>(index)), fmt::format("/{}", index), {}});
}

void FieldReader::Leave() {
    m_stack->pop_back();
}

// Checks the current node without pushing a frame, which leaves EndRecord nothing to undo.
bool FieldReader::BeginRecord() {
    if (!m_stack->back().node->is_object()) {
        Error(fmt::format("expected an object, found {}", KindName(*m_stack->back().node)));
        return false;
    }
    return true;
}

void FieldReader::EndRecord() {}

void FieldReader::Require(std::string_view name) {
    const json& node = *m_stack->back().node;
    // A node that is no object passes silently, because BeginRecord already reports that.
    if (node.is_object() && !node.contains(name)) Error(fmt::format("missing field \"{}\"", name));
}

// Call this after the record's fields have been entered and while its frame is on top; a field not
// yet asked for would count as unknown. Nested records have their own `visited` list and need
// their own call.
void FieldReader::CheckUnknownKeys(std::initializer_list<std::string_view> ignored) {
    const Frame& top = m_stack->back();
    if (!top.node->is_object()) return;
    for (auto it = top.node->begin(); it != top.node->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
        if (std::find(top.visited.begin(), top.visited.end(), key) != top.visited.end()) continue;
        Error(fmt::format("unknown field \"{}\"", key));
    }
}

bool FieldReader::IsString() const {
    return m_stack->back().node->is_string();
}
bool FieldReader::IsNumber() const {
    return m_stack->back().node->is_number();
}
bool FieldReader::IsArray() const {
    return m_stack->back().node->is_array();
}

int FieldReader::ArraySize() {
    const json& node = *m_stack->back().node;
    if (!node.is_array()) {
        Error(fmt::format("expected an array, found {}", KindName(node)));
        // Tells a wrong kind from an empty array, which gives 0; a loop counting up from 0 runs no
        // pass for either.
        return -1;
    }
    return static_cast<int>(node.size());
}

std::string FieldReader::ReadStringValue() {
    std::string s;
    Read(s);
    return s;
}

void FieldReader::Read(int& v) {
    const json& node = *m_stack->back().node;
    // The upper bound is tested unsigned first, since 18446744073709551615 read as int64_t would
    // become -1 and pass the range check below.
    if (node.is_number_unsigned() && node.get<uint64_t>() > uint64_t{INT32_MAX}) {
        Error(fmt::format("the integer {} is out of range", node.get<uint64_t>()));
    } else if (node.is_number_integer()) {
        const auto x = node.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX)
            return Error(fmt::format("the integer {} is out of range", x));
        v = static_cast<int>(x);
    } else if (node.is_number_float() && std::floor(node.get<double>()) == node.get<double>() &&
               std::fabs(node.get<double>()) < 2e9) {
        // A float without a fraction is accepted: 3.0 reads as 3, while 3.5 is an error. The 2e9
        // limit keeps the cast inside int's range.
        v = static_cast<int>(node.get<double>());
    } else {
        Error(fmt::format("expected an integer, found {}", KindName(node)));
    }
}

void FieldReader::Read(uint32_t& v) {
    const json& node = *m_stack->back().node;
    // Negative, fractional and too large numbers share the one error below. Even 3.0 is refused,
    // though the int overload takes it.
    if (node.is_number_unsigned() && node.get<uint64_t>() <= UINT32_MAX) {
        v = static_cast<uint32_t>(node.get<uint64_t>());
    } else {
        Error(fmt::format("expected an unsigned integer, found {}", KindName(node)));
    }
}

void FieldReader::Read(float& v) {
    const json& node = *m_stack->back().node;
    if (!node.is_number()) return Error(fmt::format("expected a number, found {}", KindName(node)));
    if (!ToFloat(node, v)) return Error("expected a number that fits a float (at most 3.4e38)");
}

void FieldReader::Read(bool& v) {
    const json& node = *m_stack->back().node;
    if (!node.is_boolean())
        return Error(fmt::format("expected true or false, found {}", KindName(node)));
    v = node.get<bool>();
}

void FieldReader::Read(std::string& v) {
    const json& node = *m_stack->back().node;
    if (!node.is_string()) return Error(fmt::format("expected a string, found {}", KindName(node)));
    v = node.get<std::string>();
}

void FieldReader::Read(Vec2& v) {
    const json& node = *m_stack->back().node;
    // Filled apart from v, so that [1, "x"] doesn't leave v with a new x and its old y.
    Vec2 read;
    if (!node.is_array() || node.size() != 2 || !ToFloat(node[0], read.x) ||
        !ToFloat(node[1], read.y))
        return Error("expected [x, y] of numbers that fit a float");
    v = read;
}

void FieldReader::Read(Vec3& v) {
    const json& node = *m_stack->back().node;
    Vec3 read;
    // The size is tested before any element is indexed. With two numbers, z comes from the fresh
    // `read`, not from what v held.
    const bool ok = node.is_array() && (node.size() == 2 || node.size() == 3) &&
                    ToFloat(node[0], read.x) && ToFloat(node[1], read.y) &&
                    (node.size() == 2 || ToFloat(node[2], read.z));
    if (!ok) return Error("expected [x, y] or [x, y, z] of numbers that fit a float");
    v = read;
}

void FieldReader::Read(Color& v) {
    const json& node = *m_stack->back().node;
    if (node.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = node.get<std::string>();
        // Every digit is checked up front because std::stoi throws on text it can't parse and
        // would accept a sign or a leading space.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(), [](char c) {
                             // The cast matters: isxdigit is undefined for a negative char, which
                             // a non-ASCII byte can be.
                             return std::isxdigit(static_cast<unsigned char>(c));
                         });
        if (!hex) return Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Each channel is two digits from offset i: "#FF8000" gives 255, 128, 0, and alpha 255 as
        // no fourth pair follows.
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        v = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    // Alpha starts at 1, so three channels give an opaque colour.
    Color read{0, 0, 0, 1};
    const bool ok = node.is_array() && (node.size() == 3 || node.size() == 4) &&
                    ToFloat(node[0], read.r) && ToFloat(node[1], read.g) &&
                    ToFloat(node[2], read.b) && (node.size() == 3 || ToFloat(node[3], read.a));
    if (!ok) return Error("expected a colour [r, g, b, a] with channels in 0..1, or \"#RRGGBB\"");
    v = read;
}

void FieldReader::ReadEnum(int& value, const std::vector<std::string_view>& names) {
    const json& node = *m_stack->back().node;
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        auto it = std::find(names.begin(), names.end(), s);
        if (it == names.end()) return Error(fmt::format("unknown value \"{}\"", s));
        // The value is the name's place in the list, so `names` must be in the order of the
        // enumeration's values, counted from 0.
        value = static_cast<int>(it - names.begin());
        return;
    }
    if (!node.is_number_integer())
        return Error(fmt::format("expected a name or a number, found {}", KindName(node)));
    // Read as unsigned first: a value above INT64_MAX would wrap to a small one.
    if (node.is_number_unsigned() && node.get<uint64_t>() > uint64_t{INT32_MAX})
        return Error(fmt::format("value {} is out of range", node.get<uint64_t>()));
    const auto x = node.get<int64_t>();
    // `count` is an exclusive bound: three names allow 0 to 2. Without names any int passes, and
    // the bound INT32_MAX + 1 needs the 64-bit type.
    const int64_t count =
        names.empty() ? int64_t{INT32_MAX} + 1 : static_cast<int64_t>(names.size());
    if (x < (names.empty() ? int64_t{INT32_MIN} : 0) || x >= count)
        return Error(fmt::format("value {} is out of range", x));
    value = static_cast<int>(x);
}

void FieldReader::ReadReference(void* slot, Resolver resolve, Assigner assign) {
    const json& node = *m_stack->back().node;
    if (node.is_null()) return;  // explicitly no reference
    if (!node.is_string())
        return Error(fmt::format("expected the id of an object, found {}", KindName(node)));
    // Only queued, as the target may not exist yet. The path is stored now because the stack will
    // have moved on, and `slot` must stay valid until ResolveReferences runs.
    m_pending.push_back(
        PendingReference{slot, node.get<std::string>(), CurrentPath(), resolve, assign});
}

void FieldReader::ResolveReferences(IdLookup lookup, void* context) {
    for (const auto& p : m_pending) {
        GameObject* target = lookup(context, p.id);
        if (!target) {
            m_errors.push_back({m_file, p.path, fmt::format("no object with id \"{}\"", p.id)});
            // A failed reference leaves its slot untouched, and the rest are still resolved.
            continue;
        }
        Object* resolved = p.resolve(*target);
        if (!resolved) {
            m_errors.push_back(
                {m_file, p.path,
                 fmt::format("object \"{}\" lacks the component this field needs", p.id)});
            continue;
        }
        p.assign(p.slot, resolved);
    }
    // Emptied so that a second call neither writes to old slots nor repeats their errors.
    m_pending.clear();
}

}  // namespace engine
