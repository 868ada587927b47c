#pragma once

#include <map>
#include <vector>

#include "platform/engine/game_object.h"

namespace jelly::engine {

// The active objects under one tag or name, ordered by id so that "the first" is always the same object. The
// scene keeps it up to date and it lives as long as the scene, so a component may keep it and skip the
// look-up by string next time.
class ObjectIndex {
  public:
    bool empty() const { return objects_.empty(); }
    GameObject* first() const { return objects_.empty() ? nullptr : objects_.begin()->second; }
    std::vector<GameObject*> all() const {
        std::vector<GameObject*> out;
        out.reserve(objects_.size());
        for (const auto& [id, o] : objects_) out.push_back(o);
        return out;
    }

  private:
    friend class Scene;
    std::map<ObjectId, GameObject*> objects_;
};

}  // namespace jelly::engine
