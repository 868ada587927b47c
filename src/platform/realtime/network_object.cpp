/*
 * Tells scene objects from created ones by id range alone.
 */
#include "platform/realtime/network_object.h"

#include "platform/realtime/message_kind.h"

namespace jelly::realtime {

bool NetworkObject::isSceneObject() const {
    return id >= 1 && id <= kMaxSceneObjectId;
}

}  // namespace jelly::realtime
