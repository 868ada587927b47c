#include "devices/minimap.h"

#include "core/avatar_directory.h"
#include "core/game_data.h"
#include "devices/map_screen_ids.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

namespace {

engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}

// A map element is a screen object: its canvas place follows its local position.
void place(engine::GameObject& o, engine::Vec3 p) {
    o.setLocalPosition(p);
    if (auto* rect = o.getComponent<engine::RectTransform>()) rect->anchoredPosition = {p.x, p.y};
}

// A screen object's local place is its anchored position; a world object's its local position.
engine::Vec3 localOf(const engine::GameObject& o) {
    if (auto* rect = o.getComponent<engine::RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
    return o.localPosition();
}

}  // namespace

MinimapStatics& Minimap::statics(engine::Client& client) {
    return client.state().get<MinimapStatics>();
}

engine::Vec3 Minimap::divide(engine::Vec3 a, engine::Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

engine::Vec3 Minimap::multiply(engine::Vec3 a, engine::Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

void Minimap::start() {
    // Only the player's own avatar carries a working map.
    if (!core::AvatarDirectory::isMine(gameObject())) {
        setEnabled(false);
        return;
    }
    auto& m = statics(client());
    auto* data = core::GameData::statics(client()).gameData;
    if (!data) return;
    const auto& places = client().state().get<MapScreenIds>();
    m.playerInMap = places.playerInMap;
    m.map2dEnd = places.map2dEnd;
    m.map3dParent = places.map3dParent;
    m.map3dEnd = places.map3dEnd;
    m.started = true;
}

void Minimap::update() {
    auto& m = statics(client());
    auto* origin = byId(scene(), m.map3dParent);
    auto* end = byId(scene(), m.map3dEnd);
    if (!origin || !end) return;
    const auto span = end->position() - origin->position();
    // The depth plays no part in a flat map; a zero span would only give infinities.
    if (span.x == 0 || span.y == 0) return;
    const auto p = gameObject().position() - origin->position();
    normalized = {p.x / span.x, p.y / span.y, 0};
    if (auto* element = m.started ? byId(scene(), m.playerInMap) : nullptr)
        if (auto* far = byId(scene(), m.map2dEnd)) {
            mapped = multiply(normalized, localOf(*far));
            place(*element, {-mapped.x, -mapped.y, 0});
        }
    if (auto* marker = m.startedFull ? byId(scene(), m.playerInMapFull) : nullptr)
        if (auto* far = byId(scene(), m.map2dEndFull)) {
            const auto full = multiply(normalized, localOf(*far));
            place(*marker, {full.x, full.y, 0});
        }
}

}  // namespace jelly::devices
