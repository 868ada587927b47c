#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/value.h"

namespace jelly::realtime {

// What state replication carries for an object: position, animation flags, facing (horizontal scale sign) and
// aim.
struct ObjectState {
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t animationFlags = 0;
    float facing = 1.0f;
    float aim = 0.0f;
    bool operator==(const ObjectState&) const = default;
};

// A networked object as the realtime client knows it. Scene objects (ids 1 to 9) have owner 0: the host acts
// for them.
struct NetworkObject {
    std::int32_t id = 0;
    std::int32_t owner = 0;
    std::int32_t creator = 0;
    std::string templateName;
    // What the creator passed along with the creation.
    ValueArray creationData;
    // The latest state: written by the owner, read by everybody else.
    ObjectState state;
    bool hasState = false;
    std::int32_t stateSequence = -1;
    bool isSceneObject() const;
};

}  // namespace jelly::realtime
