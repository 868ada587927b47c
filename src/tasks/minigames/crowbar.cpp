#include "tasks/minigames/crowbar.h"

#include <cmath>
#include <numbers>

#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/task_mini_game.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

engine::RectTransform* Crowbar::rect() const {
    return gameObject().getComponent<engine::RectTransform>();
}

void Crowbar::start() {
    // The part hangs where it is stuck until it is pulled free.
    rigidbody2D = {};
    if (auto* r = rect()) rest_ = r->anchoredPosition;
    if (auto* l = lid ? scene().findById(lid) : nullptr)
        if (auto* r = l->getComponent<engine::RectTransform>()) lidRest_ = r->anchoredPosition;
    if (auto* root = scene().findById(miniGameRoot))
        if (auto* sound = root->getComponent<engine::SoundSource>()) sound->playOneShot(open);
}

// A held pointer wins over touches. On false, the output is left as it was.
bool Crowbar::pointerAt(engine::Vec2& at) const {
    const auto& input = client().input();
    if (input.pointerHeld()) {
        at = input.pointer();
        return true;
    }
    // On a phone the first touch drags; with no touch nothing moves.
    if (!input.touches().empty()) {
        at = input.touches().front();
        return true;
    }
    return false;
}

void Crowbar::startHolding() {
    if (dropped) return;
    dragging = true;
}

void Crowbar::update() {
    if (!taskEnabled) return;
    auto* r = rect();
    if (!r) return;
    const float dt = static_cast<float>(client().clock().deltaTime());
    engine::Vec2 at{};
    const bool down = pointerAt(at);
    // The pointer let go wherever it is: the part is no longer held.
    if (!down) dragging = false;
    const bool moved = down && mouseSeen_ && (at.x != mousePos.x || at.y != mousePos.y);

    if (dragging && !clipPlaying && times < plays) {
        clipPlaying = true;
        clipTime = 0;
        ++times;
    }
    if (clipPlaying) {
        // The prying only goes on while the held pointer moves; held still, the clip stands.
        if (dragging && moved) clipTime += dt;
        if (clipTime + 1e-9 >= clipLength) {
            clipTime = clipLength;
            clipPlaying = false;
        }
        showClip();
    }
    if (down) {
        mousePos = at;
        mouseSeen_ = true;
    }

    if (times >= plays && !clipPlaying && !dropped) {
        if (auto* s = smoke ? scene().findById(smoke) : nullptr) s->setActive(false);
        if (dragging) {
            const auto parent = gameObject().parent()
                                    ? gameObject().parent()->getComponent<engine::RectTransform>()
                                    : nullptr;
            const engine::Vec2 centre = parent ? parent->canvasRect().center()
                                               : engine::Vec2{engine::RectTransform::kCanvasWidth / 2,
                                                              engine::RectTransform::kCanvasHeight / 2};
            r->anchoredPosition = {at.x - centre.x, at.y - centre.y};
            gameObject().setRotationZ(0);
        } else {
            rigidbody2D.awake = true;
            rigidbody2D.gravityScale = gravityScaleFalling;
            dropped = true;
        }
    }

    if (dropped && rigidbody2D.awake) {
        rigidbody2D.velocityY -= rigidbody2D.gravityScale * gravityUnit * dt;
        r->anchoredPosition.y += rigidbody2D.velocityY * dt;
        if (r->anchoredPosition.y <= outHeight) completeTask();
    }
}

// The clip rocks the part up and back down, and the lid it holds rises a little with every play.
void Crowbar::showClip() {
    auto* r = rect();
    if (!r) return;
    // Halfway through a clip swing is 1, so the part is 14 pixels up and tilted 12 degrees, and
    // both return to 0 at the end. The lid does not come back: halfway through the second of four
    // plays it has risen 24 * 1.5 / 4 = 9 pixels.
    const float p = static_cast<float>(clipTime / clipLength);
    const float swing = std::sin(std::numbers::pi_v<float> * p);
    r->anchoredPosition = {rest_.x, rest_.y + pryLift * swing};
    gameObject().setRotationZ(pryTilt * swing);
    if (auto* l = lid ? scene().findById(lid) : nullptr)
        if (auto* lr = l->getComponent<engine::RectTransform>())
            lr->anchoredPosition = {lidRest_.x, lidRest_.y + lidRise * (static_cast<float>(times - 1) + p) /
                                                                 static_cast<float>(plays)};
}

void Crowbar::completeTask() {
    if (!TaskMiniGame::isNotComplete(scene())) return;
    taskEnabled = false;
    auto* root = scene().findById(miniGameRoot);
    const auto pos = root ? root->position() : gameObject().position();
    if (!scene().instantiate(tablet, {pos.x, pos.y, TaskTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

void Crowbar::closeMiniGame() {
    if (auto* root = scene().findById(miniGameRoot)) scene().destroy(*root);
}

}  // namespace jelly::tasks
