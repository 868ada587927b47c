#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace jelly::engine {

class Scene;

// Identifies a scene object for as long as it lives; ids are never reused within a client.
using ObjectId = uint64_t;

// A scene object: name, tag, layer, active flag, parent and children, transform and components.
class GameObject {
  public:
    GameObject(Scene& scene, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the object; children follow in the hierarchy.
    void setActive(bool active);
    // True once removal was asked for (the object goes at the end of the frame).
    bool isBeingDestroyed() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents the object; keeps the world position when keepWorld is true.
    void setParent(GameObject* parent, bool keepWorld = true);
    // The first child (at any depth) with that name, active or not.
    GameObject* findChild(const std::string& name) const;

    // Whoever takes the transform to write may change where the object is, so this counts as a pose change.
    Transform& transform();
    const Transform& transform() const { return transform_; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    void setPosition(Vec2 world) { setPosition(Vec3{world.x, world.y, position().z}); }
    Vec3 localPosition() const { return transform_.localPosition; }
    void setLocalPosition(Vec3 p);
    // World rotation about z in degrees.
    float rotationZ() const;
    void setRotationZ(float degrees);
    Vec3 lossyScale() const;
    // Counts transform writes, so physics can tell that code moved the object.
    uint64_t transformVersion() const { return transformVersion_; }
    void touchTransform();
    // The scene's pose stamp of the latest change to this object's or an ancestor's transform or parent: a
    // world position computed at stamp s still holds while this is not above s.
    uint64_t poseStampInHierarchy() const;

    // Adds a component; awake and enable run at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // Looked up many times a frame: the answer per type is kept until a component is added.
        const std::type_info* key = &typeid(T);
        for (const auto& [type, found] : lookups_)
            if (type == key) return static_cast<T*>(found);
        T* result = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                result = t;
                break;
            }
        lookups_.emplace_back(key, result);
        return result;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first component of that type on this object or its descendants (inactive ones too when asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that registered it; false when none did.
    bool sendMessage(const std::string& name);

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void updateActiveInHierarchy();
    void callAwakeIfNeeded();
    friend class Collider;
    // Counts this object's and its descendants' colliders with a body of their own on the chain up to the
    // root.
    void countOwnBodies(int delta);
    // Tells those colliders that their object or a parent changed, so the next physics step moves their
    // bodies.
    void noteBodiesMoved();

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    uint64_t transformVersion_ = 0;
    uint64_t poseStamp_ = 0;
    // Colliders with a body of their own on this object and below it, and on this object alone.
    int ownBodies_ = 0;
    int ownBodiesHere_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    // Answers of getComponent by exact type; a null answer is kept too.
    mutable std::vector<std::pair<const std::type_info*, void*>> lookups_;
};

}  // namespace jelly::engine
