/*
 * Builds a tree of template objects from a parsed document in two passes. ReadObject first walks
 * the JSON recursively, filling each object, making its components through the registry and noting
 * ids. Load then resolves the references the components hold, which has to wait until every id is
 * known, since a component may refer to an object further down the file. Problems are gathered in
 * one list instead of stopping at the first, so a single load can report many; if there is even
 * one, the tree is thrown away.
 */
#include "platform/resources/TemplateLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {
namespace {

using nlohmann::json;

// Shared by the whole recursive walk of one file, so the object and component counts are totals
// for the file, not per object. It holds references to the document's label and to Load's error
// list, and must not outlive that call.
struct LoadState {
    const std::string& file;
    int objects = 0;
    int components = 0;
    const ComponentRegistry& registry;
    LoadErrors& errors;
    std::map<std::string, GameObject*, std::less<>> ids;
    std::vector<std::unique_ptr<FieldReader>> readers;  // kept for reference resolution
};

// "<path><list><index>", put together by hand: one per object and component
// of every file loaded, where a format string would be parsed each time.
std::string ChildPath(const std::string& path, std::string_view list, size_t index) {
    // Room for any 64-bit index, which has at most 20 digits, so the conversion cannot run out of
    // space.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string child;
    child.reserve(path.size() + list.size() + static_cast<size_t>(end - digits));
    child.append(path).append(list).append(digits, end);
    return child;
}

// The callback for ResolveReferences. The context must be the LoadState of the same load, since
// the cast back is unchecked; an id that no object carries gives nullptr.
GameObject* LookupId(void* context, std::string_view id) {
    auto& ids = static_cast<LoadState*>(context)->ids;
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

// Fills an object its caller has already created, then recurses into its children. The root has
// depth 0, so with a limit of 3 levels the deepest object has depth 2, and a non-empty "children"
// array there is refused because 2 + 1 >= 3. An empty array passes at that depth.
void ReadObject(const json& node, const std::string& path, int depth, GameObject& object,
                LoadState& state) {
    FieldReader reader(state.file, &node, path);
    ++state.objects;
    if (!node.is_object()) {
        reader.Error("expected an object");
        state.errors.insert(state.errors.end(), reader.errors().begin(), reader.errors().end());
        return;
    }
    std::string id;
    // Name and tag start from what the new object already has, so writing them back below changes
    // nothing unless the file gave a value.
    std::string name = object.name();
    std::string tag = object.tag();
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec3 scale = Vec3::One();
    reader("id", id);
    reader("name", name);
    reader("tag", tag);
    reader("active", active);
    reader("position", position);
    reader("rotation", rotation);
    reader("scale", scale);
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_string()) {
            const int layer = PhysicsLayers::NameToLayer(it->get<std::string>());
            if (layer < 0)
                state.errors.push_back(
                    {state.file, path + "/layer",
                     fmt::format("no layer named \"{}\"", it->get<std::string>())});
            else
                object.SetLayer(layer);
        } else if (it->is_number_unsigned() &&
                   it->get<uint64_t>() < static_cast<uint64_t>(PhysicsLayers::kCount)) {
            // Unsigned and 64-bit: 4294967297 must not wrap round to layer 1.
            object.SetLayer(static_cast<int>(it->get<uint64_t>()));
        } else {
            // Negative numbers and fractions land here as well: -1 is not held as unsigned and 2.5
            // is not an integer.
            state.errors.push_back({state.file, path + "/layer", "expected a layer name or 0..31"});
        }
    }
    // These three keys are read straight from the node, not through the reader, so they have to be
    // named here to count as known.
    reader.CheckUnknownKeys({"components", "children", "layer"});
    state.errors.insert(state.errors.end(), reader.errors().begin(), reader.errors().end());

    object.SetName(name);
    object.SetTag(tag);
    object.SetActive(active);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
    if (!id.empty()) {
        // emplace keeps the first object under a repeated id; the error recorded here makes the
        // whole load fail anyway.
        if (!state.ids.emplace(id, &object).second)
            state.errors.push_back(
                {state.file, path + "/id", fmt::format("the id \"{}\" is used twice", id)});
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            state.errors.push_back({state.file, path + "/components", "expected an array"});
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& c = (*it)[i];
                const std::string cpath = ChildPath(path, "/components/", i);
                // Counted before the entry is looked at, so malformed and unknown components use
                // up the limit too. The break ends only this object's list: its children are still
                // read, and the next object with components reports the limit again.
                if (++state.components > TemplateLoader::kMaxComponents) {
                    state.errors.push_back({state.file, cpath,
                                            fmt::format("more than {} components in one file",
                                                        TemplateLoader::kMaxComponents)});
                    break;
                }
                auto type = c.is_object() ? c.find("type") : c.end();
                // The order of the tests matters: the type may be dereferenced only after the
                // entry is known to be an object that has the key.
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    state.errors.push_back(
                        {state.file, cpath, "a component needs a \"type\" string"});
                    continue;
                }
                const std::string typeName = type->get<std::string>();
                if (typeName == "Transform") {
                    state.errors.push_back(
                        {state.file, cpath,
                         "the transform is given by position, rotation and scale"});
                    continue;
                }
                std::unique_ptr<Component> component = state.registry.Create(typeName);
                if (!component) {
                    state.errors.push_back(
                        {state.file, cpath + "/type",
                         fmt::format("unknown component type \"{}\"", typeName)});
                    continue;
                }
                // This reader points into the document's tree, which therefore has to stay alive
                // until the references are resolved.
                auto creader = std::make_unique<FieldReader>(state.file, &c, cpath);
                component->ReadFields(*creader);
                // A component may start switched off (a hidden renderer, say).
                bool enabled = true;
                (*creader)("enabled", enabled);
                creader->CheckUnknownKeys({"type"});
                object.AttachComponent(std::move(component))
                    .SetEnabled(enabled);  // a template: no callbacks
                // The component's field errors are not copied here; Load collects them after
                // resolving references, so copying them now would list them twice.
                state.readers.push_back(std::move(creader));
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            state.errors.push_back({state.file, path + "/children", "expected an array"});
        } else {
            // Refused before the walk goes deeper, so the stack stays small
            // and the tree stays one that a person can reason about.
            if (depth + 1 >= TemplateLoader::kMaxDepth && !it->empty()) {
                state.errors.push_back({state.file, path + "/children",
                                        fmt::format("objects nested deeper than {} levels",
                                                    TemplateLoader::kMaxDepth)});
                return;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string childPath = ChildPath(path, "/children/", i);
                // ReadObject counts each object as it enters, so the total already includes this
                // parent and all that was read before it. Testing before the child is created lets
                // exactly kMaxObjects through.
                if (state.objects >= TemplateLoader::kMaxObjects) {
                    state.errors.push_back({state.file, childPath,
                                            fmt::format("more than {} objects in one file",
                                                        TemplateLoader::kMaxObjects)});
                    return;
                }
                GameObject& child = object.CreateTemplateChild("GameObject");
                ReadObject((*it)[i], childPath, depth + 1, child, state);
            }
        }
    }
}

}  // namespace

LoadResult<std::unique_ptr<GameObject>> TemplateLoader::Load(const DataDocument& document,
                                                             const ComponentRegistry& registry) {
    LoadErrors errors;
    if (!document.CheckVersion(kVersion, errors)) return errors;
    // Known to be an object: version() gives 0 for any other kind of root, and CheckVersion has
    // already refused that.
    const json& top = *static_cast<const json*>(document.root());
    for (auto it = top.begin(); it != top.end(); ++it) {
        if (it.key() != "version" && it.key() != "root" && it.key() != "format")
            errors.push_back({document.label(), "/" + it.key(), "unknown field"});
    }
    auto rootIt = top.find("root");
    if (rootIt == top.end()) {
        errors.push_back({document.label(), "", "missing \"root\" object"});
        return errors;
    }
    auto root = std::make_unique<GameObject>("GameObject");
    LoadState state{document.label(), 0, 0, registry, errors, {}, {}};
    ReadObject(*rootIt, "/root", 0, *root, state);
    // Each reader's list now holds both its field errors and anything ResolveReferences added, so
    // one copy takes them all.
    for (auto& reader : state.readers) {
        reader->ResolveReferences(&LookupId, &state);
        errors.insert(errors.end(), reader->errors().begin(), reader->errors().end());
    }
    // The state shares this list, so it covers problems from the whole walk; returning it destroys
    // the partly filled tree.
    if (!errors.empty()) return errors;
    return root;
}

}  // namespace engine
