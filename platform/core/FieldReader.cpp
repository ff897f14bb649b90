#include "platform/core/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace engine {

using nlohmann::json;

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

}  // namespace

FieldReader::FieldReader(std::string file, const void* root, std::string path)
    : m_file(std::move(file)), m_stack(new std::vector<Frame>()) {
    m_stack->push_back(Frame{static_cast<const json*>(root), std::move(path), {}});
}

FieldReader::~FieldReader() {
    delete m_stack;
}

std::string FieldReader::CurrentPath() const {
    std::string p;
    for (const auto& f : *m_stack) p += f.segment;
    return p.empty() ? "/" : p;
}

void FieldReader::Error(std::string_view message) {
    m_errors.push_back(fmt::format("{}: {}: {}", m_file, CurrentPath(), message));
}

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
    m_stack->push_back(Frame{&node.at(static_cast<size_t>(index)), fmt::format("/{}", index), {}});
}

void FieldReader::Leave() {
    m_stack->pop_back();
}

bool FieldReader::BeginRecord() {
    if (!m_stack->back().node->is_object()) {
        Error(fmt::format("expected an object, found {}", KindName(*m_stack->back().node)));
        return false;
    }
    return true;
}

void FieldReader::EndRecord() {}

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
    if (node.is_number_integer()) {
        const auto x = node.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) return Error("integer out of range");
        v = static_cast<int>(x);
    } else if (node.is_number_float() && std::floor(node.get<double>()) == node.get<double>() &&
               std::fabs(node.get<double>()) < 2e9) {
        v = static_cast<int>(node.get<double>());
    } else {
        Error(fmt::format("expected an integer, found {}", KindName(node)));
    }
}

void FieldReader::Read(uint32_t& v) {
    const json& node = *m_stack->back().node;
    if (node.is_number_unsigned() && node.get<uint64_t>() <= UINT32_MAX) {
        v = static_cast<uint32_t>(node.get<uint64_t>());
    } else {
        Error(fmt::format("expected an unsigned integer, found {}", KindName(node)));
    }
}

void FieldReader::Read(float& v) {
    const json& node = *m_stack->back().node;
    if (!node.is_number()) return Error(fmt::format("expected a number, found {}", KindName(node)));
    const double d = node.get<double>();
    if (!std::isfinite(d)) return Error("expected a finite number");
    v = static_cast<float>(d);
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
    if (!node.is_array() || node.size() != 2 || !node[0].is_number() || !node[1].is_number())
        return Error("expected [x, y]");
    v = {node[0].get<float>(), node[1].get<float>()};
}

void FieldReader::Read(Vec3& v) {
    const json& node = *m_stack->back().node;
    const bool ok =
        node.is_array() && (node.size() == 2 || node.size() == 3) &&
        std::all_of(node.begin(), node.end(), [](const json& x) { return x.is_number(); });
    if (!ok) return Error("expected [x, y] or [x, y, z]");
    v = {node[0].get<float>(), node[1].get<float>(),
         node.size() == 3 ? node[2].get<float>() : 0.0f};
}

void FieldReader::Read(Color& v) {
    const json& node = *m_stack->back().node;
    if (node.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = node.get<std::string>();
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::all_of(s.begin() + 1, s.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c));
                         });
        if (!hex) return Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        v = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
        return;
    }
    const bool ok =
        node.is_array() && (node.size() == 3 || node.size() == 4) &&
        std::all_of(node.begin(), node.end(), [](const json& x) { return x.is_number(); });
    if (!ok) return Error("expected a colour [r, g, b, a] with channels in 0..1, or \"#RRGGBB\"");
    v = {node[0].get<float>(), node[1].get<float>(), node[2].get<float>(),
         node.size() == 4 ? node[3].get<float>() : 1.0f};
}

void FieldReader::ReadEnum(int& value, const std::vector<std::string_view>& names) {
    const json& node = *m_stack->back().node;
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        auto it = std::find(names.begin(), names.end(), s);
        if (it == names.end()) return Error(fmt::format("unknown value \"{}\"", s));
        value = static_cast<int>(it - names.begin());
        return;
    }
    if (!node.is_number_integer())
        return Error(fmt::format("expected a name or a number, found {}", KindName(node)));
    const auto x = node.get<int64_t>();
    if (!names.empty() && (x < 0 || x >= static_cast<int64_t>(names.size())))
        return Error(fmt::format("value {} is out of range", x));
    value = static_cast<int>(x);
}

void FieldReader::ReadReference(void* slot, Resolver resolve, Assigner assign) {
    const json& node = *m_stack->back().node;
    if (node.is_null()) return;  // explicitly no reference
    if (!node.is_string())
        return Error(fmt::format("expected the id of an object, found {}", KindName(node)));
    m_pending.push_back(
        PendingReference{slot, node.get<std::string>(), CurrentPath(), resolve, assign});
}

void FieldReader::ResolveReferences(IdLookup lookup, void* context) {
    for (const auto& p : m_pending) {
        GameObject* target = lookup(context, p.id);
        if (!target) {
            m_errors.push_back(
                fmt::format("{}: {}: no object with id \"{}\"", m_file, p.path, p.id));
            continue;
        }
        Object* resolved = p.resolve(*target);
        if (!resolved) {
            m_errors.push_back(
                fmt::format("{}: {}: object \"{}\" lacks the component this field needs", m_file,
                            p.path, p.id));
            continue;
        }
        p.assign(p.slot, resolved);
    }
    m_pending.clear();
}

}  // namespace engine
