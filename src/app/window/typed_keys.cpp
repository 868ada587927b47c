/*
 * Routes typed letters to on-screen keys by comparing them with the labels shown, then presses the
 * match through the engine's controls.
 */
#include "app/window/typed_keys.h"

#include <cctype>

#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
#include "tasks/task_names.h"

namespace jelly::window {

namespace {
using T = tasks::TaskNames;
// Keys are named by a prefix and a number from 1 to this.
constexpr int kKeys = 9;
}  // namespace

bool TypedKeys::type(engine::Scene& scene, const std::string& text) {
    bool any = false;
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (int k = 1; k <= kKeys; ++k) {
            // Looked up afresh for each letter, so a label changed by one press is seen by the
            // next.
            const std::string name = std::string(T::passKeyPrefix) + std::to_string(k);
            const auto* key = scene.find(name);
            const auto* label = key ? key->getComponent<engine::Text>() : nullptr;
            if (label && label->text.size() == 1 &&
                std::toupper(static_cast<unsigned char>(label->text[0])) == letter) {
                // The press stands left of the || so that it still happens once any is true.
                any = engine::controls::press(scene, name) || any;
                break;
            }
        }
    }
    return any;
}

bool TypedKeys::enter(engine::Scene& scene) {
    return engine::controls::press(scene, std::string(T::passEnter));
}

}  // namespace jelly::window
