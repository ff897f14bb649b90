#pragma once
// Turns an object file into a template tree that Engine::Instantiate copies.
//
// File format (version 1):
//   { "version": 1,
//     "root": {
//       "id": "level",                     optional; what reference fields name
//       "name": "Level_7", "tag": "Untagged", "layer": "Default" or 0,
//       "active": true,
//       "position": [x, y] or [x, y, z], "rotation": degrees, "scale": [sx, sy],
//       "components": [ { "type": "SpriteRenderer", "sprite": "ball", ... } ],
//       "children": [ { ...object... } ] } }
// Component fields are those the component reflects; a reference field holds
// the "id" of an object of the same file (or null), and resolves to that
// object or to its component of the field's type.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataDocument.h"

namespace engine {

class TemplateLoader {
  public:
    static constexpr int kVersion = 1;
    // What one file may hold. A level needs a few hundred objects at most;
    // these keep a damaged or hostile file from costing minutes and
    // gigabytes before anything is drawn.
    static constexpr int kMaxDepth = 64;  // objects, counting the root
    static constexpr int kMaxObjects = 4096;
    static constexpr int kMaxComponents = 8192;

    // The template, or every problem found, each naming the file and the
    // path of the value.
    static LoadResult<std::unique_ptr<GameObject>> Load(const DataDocument& document,
                                                        const ComponentRegistry& registry);
};

}  // namespace engine
