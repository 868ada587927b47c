#include "devices/repair_pointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/sabotage.h"
#include "devices/hacking_names.h"
#include "devices/hacking_state.h"
#include "devices/hacking_tunables.h"
#include "platform/engine/camera.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "round/role_assigner.h"
#include "round/round_end.h"

namespace jelly::devices {

namespace {

using engine::Vec2;
using N = HackingNames;

engine::GameObject* findUnder(engine::GameObject& o, std::string_view name) {
    for (auto* c : o.children()) {
        if (c->name() == name) return c;
        if (auto* f = findUnder(*c, name)) return f;
    }
    return nullptr;
}

engine::ObjectId idUnder(engine::GameObject& o, std::string_view name) {
    auto* f = findUnder(o, name);
    return f ? f->id() : 0;
}

}  // namespace

PointerPlacement RepairPointer::place(Vec2 p, Vec2 screen, Vec2 cameraAt, Vec2 target) {
    constexpr float m = HackingTunables::pointerMargin;
    const bool edge = p.x <= m || p.x >= screen.x - m || p.y <= m || p.y >= screen.y - m;
    if (!edge) return {false, p, HackingTunables::crossRotation};
    const Vec2 d = target - cameraAt;
    float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    if (angle < 0) angle += 360.0f;
    return {true, {std::clamp(p.x, m, screen.x - m), std::clamp(p.y, m, screen.y - m)}, angle};
}

void RepairPointer::awake() {
    client().state().get<HackingState>().repairPointer = gameObject().id();
}

void RepairPointer::onDestroy() {
    auto& held = client().state().get<HackingState>().repairPointer;
    if (held == gameObject().id()) held = 0;
}

engine::GameObject* RepairPointer::part(engine::ObjectId id) const {
    return id ? scene().findById(id) : nullptr;
}

void RepairPointer::start() {
    if (auto* item = part(targetItem)) targetPosition = item->position();
    auto& o = gameObject();
    if (!warningPanel) warningPanel = idUnder(o, N::warningPanel);
    for (const auto& row : core::kSabotages) {
        auto& warning = warnings[static_cast<std::size_t>(row.kind)];
        if (!warning) warning = idUnder(o, row.warning);
    }
    if (!pointer) pointer = idUnder(o, N::pointer);
    if (!arrow) arrow = idUnder(o, N::arrow);
    if (!crossSprite) crossSprite = idUnder(o, N::cross);
    // A sabotage may have been shown before this start; only a pointer that nothing showed hides.
    if (!shown_) hide();
}

void RepairPointer::show(engine::Vec3 target, core::SabotageKind kind) {
    shown_ = true;
    if (auto* t = part(warningPanel)) t->setActive(true);
    if (auto* p = part(pointer)) p->setActive(true);
    targetPosition = target;
    for (const auto& row : core::kSabotages)
        if (auto* t = part(warnings[static_cast<std::size_t>(row.kind)])) t->setActive(row.kind == kind);
    const auto& row = core::Sabotage::of(kind);
    if (row.hasAlarm()) {
        core::GameData::statics(client()).teleportAlarmLeft = row.alarmSeconds;
        // One alarm at a time: a system broken again within a second of its repair must not count twice.
        stopRoutine("hackingTime");
        startRoutine("hackingTime", alarm(kind));
    }
    refreshTexts();
    update();
}

void RepairPointer::hide() {
    shown_ = false;
    if (auto* t = part(warningPanel)) t->setActive(false);
    if (auto* p = part(pointer)) p->setActive(false);
}

void RepairPointer::refreshTexts() {
    auto& loc = client().localization();
    const std::string seconds =
        std::to_string(core::GameData::statics(client()).teleportAlarmLeft) + " s</b>";
    for (const auto& row : core::kSabotages) {
        auto* t = part(warnings[static_cast<std::size_t>(row.kind)]);
        auto* text = t ? t->getComponent<engine::Text>() : nullptr;
        if (!text) continue;
        const std::string tail = row.hasAlarm() ? seconds : "";
        text->text = loc.pick(std::string(row.warningEnglish) + tail, std::string(row.warningSpanish) + tail);
    }
}

void RepairPointer::update() {
    if (!shown_) return;
    auto* p = part(pointer);
    // The follow camera "cam" is the main one; other cameras (the camera views) do not place the pointer.
    auto* camObject = scene().find("cam");
    auto* cam =
        camObject ? camObject->getComponent<engine::Camera>() : scene().findComponent<engine::Camera>();
    if (!p || !cam) return;
    // The target through the world camera, on the 1280x720 canvas (y up).
    const Vec2 screen{engine::RectTransform::kCanvasWidth, engine::RectTransform::kCanvasHeight};
    const Vec2 camAt = cam->gameObject().position().xy();
    const float perUnit = screen.y / (2 * std::max(0.01f, cam->orthographicSize));
    const Vec2 target = targetPosition.xy();
    const Vec2 at = screen * 0.5f + (target - camAt) * perUnit;
    const auto placed = place(at, screen, camAt, target);
    if (auto* rt = p->getComponent<engine::RectTransform>()) rt->anchoredPosition = placed.at;
    p->setRotationZ(placed.angle);
    if (auto* a = part(arrow)) {
        a->setActive(placed.arrow);
        // The screen draws no turning, so the arrow's picture carries its angle.
        if (auto* image = a->getComponent<engine::Image>())
            image->sprite = "pointer_arrow:" + std::to_string(std::lround(placed.angle));
    }
    if (auto* c = part(crossSprite)) c->setActive(!placed.arrow);
}

engine::Routine RepairPointer::alarm(core::SabotageKind kind) {
    const auto& row = core::Sabotage::of(kind);
    auto& s = core::GameData::statics(client());
    while (row.on(s) && s.gameState == core::GameStates::Playing && s.teleportAlarmLeft > 0) {
        co_await engine::wait(HackingTunables::alarmTick);
        --s.teleportAlarmLeft;
        refreshTexts();
    }
    if (!row.on(s) || s.gameState != core::GameStates::Playing) {
        hide();
        co_return;
    }
    // The time ran out: only the referee ends the round, so it is lost once.
    auto* session = session::GameSession::of(client());
    if (!session || !session->network().isReferee()) co_return;
    // The result screen shows every role: they reach everybody, this client too, before the end does.
    round::RoleAssigner::revealAll(client());
    if (auto* o = s.roundEndObject ? scene().findById(s.roundEndObject) : nullptr)
        if (auto* ending = o->getComponent<round::RoundEnd>()) {
            ending->decidedBy(core::SabotageNames::alarmLoss);
            ending->showLoss();
        }
    core::send(client(), protocol::RoundLost{false});
}

}  // namespace jelly::devices
