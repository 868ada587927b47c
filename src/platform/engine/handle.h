#pragma once

#include <type_traits>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace jelly::engine {

// A kept reference to a scene object, or to its component of type T: the object's id and the component once
// found, checked on every use. Ids are never reused within a client, so once the object is gone (or a new one
// took its place, or another scene was loaded) the handle finds nothing, and a dangling pointer is never
// handed out. Components stay on their object for as long as it lives, so the cached one holds while it does.
template <class T = GameObject>
class Handle {
  public:
    Handle() = default;
    // Refers to the object with that id (0: none); its component is looked for on first use.
    explicit Handle(ObjectId id) : id_(id) {}
    // Refers to an object, or to a component, found now.
    explicit Handle(T* found) : id_(found ? objectOf(*found).id() : 0), cached_(found) {}

    ObjectId id() const { return id_; }
    // The object or component while its object is in that scene; nullptr when it is gone or has no T.
    T* get(const Scene& scene) const {
        if (!id_) return nullptr;
        GameObject* o = scene.findById(id_);
        if (!o) {
            cached_ = nullptr;
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return o;
        } else {
            // A component not there yet may be added later, so a miss is looked for again.
            if (!cached_) cached_ = o->getComponent<T>();
            return cached_;
        }
    }
    // Refers to another object by id, forgetting what was found.
    void reset(ObjectId id = 0) {
        id_ = id;
        cached_ = nullptr;
    }
    // Refers to the object with that id unless it already does.
    void follow(ObjectId id) {
        if (id != id_) reset(id);
    }

  private:
    static const GameObject& objectOf(const T& found) {
        if constexpr (std::is_same_v<T, GameObject>)
            return found;
        else
            return found.gameObject();
    }

    ObjectId id_ = 0;
    mutable T* cached_ = nullptr;
};

}  // namespace jelly::engine
