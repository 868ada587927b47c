#pragma once

#include "platform/engine/component.h"

namespace jelly::content {

// The map file's numbers for an object, kept on the object so the device and task code that lands on it
// later can read them: a station's task id and number, a pad's group, number and group size, a door's id.
class MapObjectInfo : public engine::Component {
  public:
    int taskId = 0;
    int sub = 0;
    int group = 0;
    int groupSize = 0;
    int doorId = 0;
};

}  // namespace jelly::content
