#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::engine {

// A value taken from the loaded scene (its tag and name indexes, say) and kept until another scene is loaded,
// even one of the same name: scenes are told apart by the client's load count, so the keeper may outlive the
// scene it first asked about.
template <class T>
class SceneKept {
  public:
    // The value taken from this scene, taken again by build(scene) when another scene was loaded since.
    template <class Build>
    const T& of(Scene& scene, Build&& build) {
        const std::uint64_t load = scene.client().sceneLoads();
        if (load_ != load) {
            value_ = std::forward<Build>(build)(scene);
            load_ = load;
        }
        return value_;
    }

  private:
    std::optional<std::uint64_t> load_;
    T value_{};
};

}  // namespace jelly::engine
