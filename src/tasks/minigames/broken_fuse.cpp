#include "tasks/minigames/broken_fuse.h"

#include "platform/engine/client.h"
#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/fuse_box_repair.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void BrokenFuse::start() {
    // It hangs in place until freed; the panel plays its opening sound.
    fallSpeed = 0;
    mousePos = client().input().pointer();
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
}

bool BrokenFuse::pointerOnPart(engine::Vec2 pointer) const {
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    return rt && rt->canvasRect().contains(pointer);
}

void BrokenFuse::follow(engine::Vec2 pointer) {
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    auto* parent = gameObject().parent();
    auto* prt = parent ? parent->getComponent<engine::RectTransform>() : nullptr;
    if (!rt || !prt) return;
    rt->anchoredPosition = pointer - prt->canvasRect().center();
}

void BrokenFuse::update() {
    if (!taskEnabled) return;
    taskEnabled = false;
    const auto& input = client().input();
    const engine::Vec2 pointer = input.pointer();
    if (input.pointerDown() && !dropped && pointerOnPart(pointer)) dragging = true;
    if (input.pointerUp() || !input.pointerHeld()) dragging = false;

    if (dragging && !animPlaying && times < RepairTunables::fusePlays) {
        animPlaying = true;
        animTime = 0;
        ++times;
    }
    // The prying clip stands still while the pointer does.
    const bool moved = pointer.x != mousePos.x || pointer.y != mousePos.y;
    if (animPlaying && moved) {
        animTime += client().clock().deltaTime();
        if (animTime >= RepairTunables::fuseClip) animPlaying = false;
    }
    mousePos = pointer;

    if (times >= RepairTunables::fusePlays && !animPlaying && !dropped) {
        if (dragging) {
            follow(pointer);
            if (!takeFuseSoundPlayed) {
                takeFuseSoundPlayed = true;
                if (auto* sound = gameObject().getComponent<engine::SoundSource>())
                    sound->playOneShot(takeFuse);
            }
        } else {
            dropped = true;
        }
    }
    if (dropped) {
        auto* rt = gameObject().getComponent<engine::RectTransform>();
        const float dt = static_cast<float>(client().clock().deltaTime());
        fallSpeed += RepairTunables::fuseFall * dt;
        if (rt) rt->anchoredPosition.y -= fallSpeed * dt;
        if (!rt || rt->anchoredPosition.y <= RepairTunables::fuseGone) {
            // Counted once; the fuse never updates again.
            fuseBox->fuseRemoved();
            return;
        }
    }
    taskEnabled = true;
}

}  // namespace jelly::tasks
