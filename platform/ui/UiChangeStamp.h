#pragma once
// Whether anything a UI control computed from the layout may have changed
// since: the world's structure version with its count of reported layout
// changes (see ObjectWorld::layoutChangeCount). A control that keeps what it
// last made of the layout (bounds, a viewport, the feedback it shows) takes a
// stamp when it makes it, and makes it again only once the world's stamp
// differs, so that a steady UI costs it a comparison per frame.
#include <cstdint>

#include "platform/core/ObjectWorld.h"

namespace engine {

struct UiChangeStamp {
    uint64_t structureVersion = 0;
    uint64_t layoutChangeCount = 0;
    bool taken = false;  // a default stamp matches no world

    static UiChangeStamp Of(const ObjectWorld& world) {
        return {world.structureVersion(), world.layoutChangeCount(), true};
    }
    bool operator==(const UiChangeStamp&) const = default;
};

}  // namespace engine
