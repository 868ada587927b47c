#include "tasks/minigames/dirt_spot.h"

#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/repair_names.h"
#include "tasks/minigames/teleport_panel_repair.h"

namespace jelly::tasks {

void DirtSpot::start() {
    onMessage(std::string(RepairNames::cleanComplete), [this] { cleanComplete(); });
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    inside_ = rt && rt->canvasRect().contains(client().input().pointer());
}

void DirtSpot::update() {
    const auto& input = client().input();
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    const bool inside = rt && rt->canvasRect().contains(input.pointer());
    // The pointer comes onto the spot; a press that begins on it counts as coming on, as a touch would.
    const bool entered = inside && (!inside_ || input.pointerDown());
    inside_ = inside;
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (clips && clips->isPlaying()) {
        // The spot fades as it is wiped.
        if (auto* image = gameObject().getComponent<engine::Image>())
            image->color.a = static_cast<float>(1.0 - clips->normalizedTime());
        return;
    }
    if (!entered || !(input.pointerHeld() || !input.touches().empty()) || !clips) return;
    clips->play(std::string(RepairNames::wipeClip));
    if (auto* sound = gameObject().getComponent<engine::SoundSource>(); sound && !sound->isPlaying()) {
        sound->clip = clean;
        sound->play();
    }
}

void DirtSpot::cleanComplete() {
    if (gameObject().isBeingDestroyed()) return;
    panelRepair->spotCleaned();
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
