/*
 * Reports a screen as closed when the scene finds no object with its tag.
 */
#include "core/screen_guards.h"

#include <string>

#include "platform/engine/scene.h"

namespace jelly::core {

bool ScreenGuards::noneOpen(const engine::Scene& scene, std::string_view tag) {
    return !scene.anyWithTag(std::string(tag));
}

}  // namespace jelly::core
