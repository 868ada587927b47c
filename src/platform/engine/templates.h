#pragma once

#include <functional>
#include <map>
#include <string>

namespace jelly::engine {

class GameObject;
class Scene;

// Named functions that build object trees; instantiating a template runs its function.
class TemplateRegistry {
  public:
    using Builder = std::function<GameObject&(Scene&, GameObject* parent)>;

    // Registers (or replaces) a template.
    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool has(const std::string& name) const { return builders_.count(name) != 0; }
    // Builds a copy; nullptr when there is no template of that name.
    GameObject* build(const std::string& name, Scene& scene, GameObject* parent) const {
        auto it = builders_.find(name);
        if (it == builders_.end()) return nullptr;
        return &it->second(scene, parent);
    }

  private:
    std::map<std::string, Builder> builders_;
};

}  // namespace jelly::engine
