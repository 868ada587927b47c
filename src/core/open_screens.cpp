/*
 * Answers whether a tagged screen is open by testing the tag indexes kept for the scene.
 */
#include "core/open_screens.h"

#include <string>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::core {

bool OpenScreens::any(engine::Scene& scene) const {
    const auto& indexes = indexes_.of(scene, [this](engine::Scene& s) {
        std::vector<const engine::ObjectIndex*> found;
        for (auto tag : tags_) found.push_back(&s.tagged(std::string(tag)));
        return found;
    });
    // With no tags there is nothing to test and the answer is false.
    for (const auto* index : indexes)
        if (!index->empty()) return true;
    return false;
}

}  // namespace jelly::core
