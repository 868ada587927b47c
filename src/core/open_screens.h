#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/scene_kept.h"

namespace jelly::engine {
class ObjectIndex;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {

// A fixed set of screen tags whose objects are looked up once per loaded scene, so asking whether one of
// those screens is open costs no string look-up. It still asks the scene's index every time, so a screen
// opened earlier in the frame counts at once. Scenes are told apart by the client's load count, so a keeper
// may outlive the scene it first asked about.
class OpenScreens {
  public:
    OpenScreens(std::initializer_list<std::string_view> tags) : tags_(tags) {}
    explicit OpenScreens(std::span<const std::string_view> tags) : tags_(tags.begin(), tags.end()) {}
    // True while an active object carries one of the tags.
    bool any(engine::Scene& scene) const;

  private:
    std::vector<std::string_view> tags_;
    mutable engine::SceneKept<std::vector<const engine::ObjectIndex*>> indexes_;
};

}  // namespace jelly::core
