#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace jelly::engine {
class ObjectIndex;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {

// A fixed set of screen tags whose objects are looked up in the scene once, so asking whether one of those
// screens is open costs no string look-up. It still asks the scene's index every time, so a screen opened
// earlier in the frame counts at once. Kept by a component, whose scene outlives it.
class OpenScreens {
public:
    OpenScreens(std::initializer_list<std::string_view> tags) : tags_(tags) {}
    // True while an active object carries one of the tags.
    bool any(engine::Scene& scene) const;

private:
    std::vector<std::string_view> tags_;
    mutable engine::Scene* scene_ = nullptr;
    mutable std::vector<const engine::ObjectIndex*> indexes_;
};

}  // namespace jelly::core
