/*
 * Forwards the name lookups to PhysicsLayers and reads a mask from a level file as a number, one
 * name or a list of names.
 */
#include "platform/physics/LayerMask.h"

#include <fmt/format.h>

#include "platform/core/FieldReader.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return {PhysicsLayers::GetMask(names)};
}

int LayerMask::NameToLayer(std::string_view name) {
    return PhysicsLayers::NameToLayer(name);
}

std::string_view LayerMask::LayerToName(int layer) {
    return PhysicsLayers::LayerToName(layer);
}

// A wrong type or an unknown name reports an error and leaves value as it was. The list
// [\"Default\", \"Water\"] with the built-in names gives bits 0 and 4, so 1 | 16 = 17; an empty
// list gives 0.
void LayerMask::ReadField(FieldReader& reader) {
    auto bitOf = [&](const std::string& name, uint32_t& bits) {
        const int layer = PhysicsLayers::NameToLayer(name);
        if (layer < 0) {
            reader.Error(fmt::format("no layer is named \"{}\"", name));
            return false;
        }
        bits |= 1u << layer;
        return true;
    };
    if (reader.IsNumber()) {
        reader.Read(value);
    } else if (reader.IsString()) {
        const std::string name = reader.ReadStringValue();
        uint32_t bits = 0;
        // These two words count only as a lone string; inside a list they are looked up as
        // ordinary layer names.
        if (name == "Everything") {
            value = ~0u;
        } else if (name == "Nothing") {
            value = 0;
        } else if (bitOf(name, bits)) {
            value = bits;
        }
    } else if (reader.IsArray()) {
        const int n = reader.ArraySize();
        uint32_t bits = 0;
        bool ok = true;
        for (int i = 0; i < n; ++i) {
            reader.EnterIndex(i);
            if (!reader.IsString()) {
                reader.Error("expected a layer name");
                ok = false;
            } else {
                // bitOf comes before ok so that it still runs after a failure and each bad name
                // gets its own error.
                ok = bitOf(reader.ReadStringValue(), bits) && ok;
            }
            reader.Leave();
        }
        if (ok) value = bits;
    } else {
        reader.Error("expected a layer mask: a number, a layer name or a list of layer names");
    }
}

}  // namespace engine
