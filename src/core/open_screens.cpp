#include "core/open_screens.h"

#include <string>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::core {

bool OpenScreens::any(engine::Scene& scene) const {
    if (const std::uint64_t load = scene.client().sceneLoads(); load_ != load) {
        load_ = load;
        indexes_.clear();
        for (auto tag : tags_) indexes_.push_back(&scene.tagged(std::string(tag)));
    }
    for (const auto* index : indexes_)
        if (!index->empty()) return true;
    return false;
}

}  // namespace jelly::core
