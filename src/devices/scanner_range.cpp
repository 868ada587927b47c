#include "devices/scanner_range.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/avatar_directory.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "devices/scanner_list.h"
#include "devices/scanner_names.h"
#include "devices/scanner_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

namespace {

using N = ScannerNames;

// The avatar a range belongs to: the range hangs under it.
const engine::GameObject& avatarOf(const engine::GameObject& range) {
    return range.parent() ? *range.parent() : range;
}

bool playing(engine::Client& client) {
    return core::GameData::statics(client).gameState == core::GameStates::Playing;
}

}  // namespace

bool ScannerRange::isListOpen(const engine::Scene& scene) {
    return scene.anyWithTag(std::string(N::detectorTag));
}

void ScannerRange::start() {
    // Only the player's own avatar scans around itself.
    if (!core::AvatarDirectory::isMine(avatarOf(gameObject()))) setEnabled(false);
}

void ScannerRange::update() {
    if (!isListOpen(scene())) {
        listWasOpen = false;
        return;
    }
    if (listWasOpen) return;
    listWasOpen = true;
    // Off and on again, so that whoever already stands in the range enters it as the list opens.
    areaEnabled = false;
    invoke("EnableCollider", ScannerTunables::reEnable, [this] { enableArea(); });
}

void ScannerRange::enableArea() {
    areaEnabled = true;
}

bool ScannerRange::overlaps(const engine::GameObject& other) const {
    const engine::Vec2 centre = gameObject().position().xy();
    engine::Vec2 half = size * 0.5f;
    engine::Vec2 at = other.position().xy();
    if (const auto* box = other.getComponent<engine::Collider>()) {
        const auto s = other.lossyScale();
        at = at + engine::Vec2{box->offset().x * s.x, box->offset().y * s.y};
        half =
            half + engine::Vec2{std::abs(box->size().x * s.x) * 0.5f, std::abs(box->size().y * s.y) * 0.5f};
    }
    return std::abs(at.x - centre.x) <= half.x && std::abs(at.y - centre.y) <= half.y;
}

void ScannerRange::fixedUpdate() {
    // A switched-off range holds nobody, and with no list open nobody's entering matters: everybody in it
    // enters anew once the list opens.
    if (!areaEnabled || !isListOpen(scene())) {
        inside_.clear();
        return;
    }
    // Killed avatars keep their place in the range (their tag changes, they do not leave it).
    std::vector<Inside> now;
    for (auto tag : {N::enemyTag, N::deadTag})
        for (auto* o : scene().findAllWithTag(std::string(tag)))
            if (!o->isBeingDestroyed() && overlaps(*o))
                now.push_back({o->id(), core::AvatarDirectory::viewIdOf(*o)});
    std::sort(now.begin(), now.end(), [](const Inside& a, const Inside& b) { return a.object < b.object; });
    auto has = [](const std::vector<Inside>& in, engine::ObjectId id) {
        return std::any_of(in.begin(), in.end(), [id](const Inside& i) { return i.object == id; });
    };
    const auto before = std::exchange(inside_, now);
    for (const auto& i : before)
        if (!has(now, i.object)) left(scene().findById(i.object), i.viewId);
    for (const auto& i : now)
        if (!has(before, i.object))
            if (auto* o = scene().findById(i.object)) entered(*o, i.viewId);
}

void ScannerRange::entered(engine::GameObject& other, std::int32_t viewId) {
    if (!other.compareTag(std::string(N::enemyTag)) || !playing(client())) return;
    if (auto* list = scene().findWithTag(std::string(N::detectorTag)))
        if (auto* use = list->getComponent<ScannerList>()) use->addRow(viewId);
}

void ScannerRange::left(engine::GameObject* other, std::int32_t viewId) {
    // An avatar that went altogether (its player left) takes its row with it as well.
    if (other && !other->compareTag(std::string(N::enemyTag))) return;
    if (!playing(client())) return;
    if (auto* list = scene().findWithTag(std::string(N::detectorTag)))
        if (auto* use = list->getComponent<ScannerList>()) use->removeRow(viewId);
}

}  // namespace jelly::devices
