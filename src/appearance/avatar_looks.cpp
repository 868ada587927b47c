#include "appearance/avatar_looks.h"

#include <set>
#include <string>

#include "appearance/color_presets.h"
#include "appearance/colors.h"
#include "appearance/player_values.h"
#include "appearance/sprite_group_tint.h"
#include "core/roles.h"
#include "core/spawn_points.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"

namespace jelly::appearance {

namespace {

using protocol::PlayerKeys;
using realtime::Value;

constexpr double kNewColorDelay = 0.25;
constexpr double kCheckAgainDelay = 0.75;
constexpr int kSpawnSlots = 10;
constexpr float kSpawnDepth = -10.0f;
constexpr const char* kHeadCategory = "Blue Head";
constexpr const char* kCustomizeTag = "customize";

std::string key(std::string_view k) {
    return std::string(k);
}

}  // namespace

session::GameSession* AvatarLooks::session() const {
    return session::GameSession::of(client());
}

session::NetworkView* AvatarLooks::view() const {
    return gameObject().getComponent<session::NetworkView>();
}

bool AvatarLooks::isLocal() const {
    auto* v = view();
    return v && session() && v->isMine() && v->creatorActor() == session()->network().localActor();
}

void AvatarLooks::start() {
    auto* v = view();
    auto* s = session();
    if (!v || !s) return;
    if (player_ == 0) player_ = v->creatorActor();
    if (!isLocal()) {
        table_[key(PlayerKeys::ViewID)] = Value(v->viewID());
        if (const auto* p = s->network().player(player_)) drawColor(*p);
        return;
    }
    auto& settings = client().settings();
    const auto* local = s->network().localPlayer();
    auto spawn = local ? PlayerValues::get(*local, PlayerKeys::SpawnID, client().log()) : std::nullopt;
    int hat = settings.getInt("sombrero", Colors::noHat);
    if (!protocol::isValidPlayerValue(PlayerKeys::MyHat, hat)) hat = Colors::noHat;
    int head = settings.getInt("cabeza", Colors::plainHead);
    if (!protocol::isValidPlayerValue(PlayerKeys::MyHead, head)) head = Colors::plainHead;
    table_[key(PlayerKeys::MyColor)] = Value(preferredColor());
    table_[key(PlayerKeys::SpawnID)] = Value(spawn.value_or(0));
    table_[key(PlayerKeys::ViewID)] = Value(v->viewID());
    table_[key(PlayerKeys::MyHat)] = Value(hat);
    table_[key(PlayerKeys::MyHead)] = Value(head);
    invoke("GetNewColor", kNewColorDelay, [this] { chooseColor(); });
    chooseSpawnSlot();
    invoke("checkColorAgain", kCheckAgainDelay, [this] { redrawAll(); });
}

int AvatarLooks::preferredColor() {
    auto& settings = client().settings();
    if (settings.hasKey("MyColor")) {
        int stored = settings.getInt("MyColor");
        if (Colors::color(stored)) return stored;
        client().log().warning("Stored colour " + std::to_string(stored) +
                               " is not a colour; drew a new one.");
    }
    // Drawn once per avatar, so that the table published at once and the colour step agree.
    if (!drawnColor_) drawnColor_ = client().random().range(1, 11);
    return *drawnColor_;
}

void AvatarLooks::publish() {
    auto* s = session();
    if (!s) return;
    // Only what changed since this avatar's last write goes out: every write reaches every member, and each
    // of them checks it for clashes again.
    realtime::Properties changes;
    for (const auto& [k, value] : table_) {
        const auto it = published_.find(k);
        if (it == published_.end() || !(it->second == value)) changes.insert_or_assign(k, value);
    }
    if (changes.empty()) return;
    for (const auto& [k, value] : changes) published_.insert_or_assign(k, value);
    s->network().setLocalPlayerProperties(changes);
}

void AvatarLooks::adoptChoice(const realtime::Properties& published) {
    for (const auto& [k, value] : published) {
        table_.insert_or_assign(k, value);
        published_.insert_or_assign(k, value);
    }
}

int AvatarLooks::chosenColor() {
    const auto it = table_.find(key(PlayerKeys::MyColor));
    const auto number = it == table_.end() ? std::nullopt : it->second.number();
    return number ? static_cast<int>(*number) : preferredColor();
}

void AvatarLooks::chooseSpawnSlot() {
    auto* s = session();
    if (!s || !isLocal()) return;
    std::set<int> taken;
    for (const auto* p : s->network().players()) {
        if (p->isLocal) continue;
        if (auto slot = PlayerValues::get(*p, PlayerKeys::SpawnID, client().log())) taken.insert(*slot);
    }
    int slot = 0;
    while (slot < kSpawnSlots && taken.count(slot)) ++slot;
    if (slot == kSpawnSlots) return;
    table_[key(PlayerKeys::SpawnID)] = Value(slot);
    publish();
    const auto* id = table_[key(PlayerKeys::ViewID)].get<std::int32_t>();
    if (auto* avatar = id ? s->view(*id) : nullptr) {
        const auto& at = client().state().get<core::SpawnPoints>().spawn[static_cast<size_t>(slot)];
        avatar->gameObject().setPosition(engine::Vec3{at.x, at.y, kSpawnDepth});
    }
}

void AvatarLooks::chooseColor() {
    auto* s = session();
    if (!s || !isLocal()) return;
    // The colour chosen last, not the one the service last echoed: an echo on its way is older than it.
    const int choice = chosenColor();
    table_[key(PlayerKeys::MyColor)] = Value(choice);
    std::set<int> taken;
    bool clash = false;
    for (const auto* p : s->network().players()) {
        auto c = PlayerValues::get(*p, PlayerKeys::MyColor, client().log());
        if (!c) continue;
        client().log().info("Color 1: " + std::to_string(*c));
        if (p->isLocal) continue;
        taken.insert(*c);
        if (*c == choice) clash = true;
    }
    if (clash) {
        client().log().info("picking new color");
        int free = Colors::firstColor;
        while (free < Colors::lastColor && taken.count(free)) ++free;
        table_[key(PlayerKeys::MyColor)] = Value(free);
    }
    publish();
}

AvatarLooks* AvatarLooks::avatarOf(const realtime::Player& player) const {
    auto* s = session();
    auto id = PlayerValues::get(player, PlayerKeys::ViewID, client().log());
    auto* v = s && id ? s->view(*id) : nullptr;
    return v ? v->gameObject().getComponent<AvatarLooks>() : nullptr;
}

AvatarLooks* AvatarLooks::localAvatar() const {
    auto* s = session();
    const auto* local = s ? s->network().localPlayer() : nullptr;
    return local ? avatarOf(*local) : nullptr;
}

void AvatarLooks::tint(int colour) {
    const ColorPreset* preset = ColorPresets::presetFor(client(), colour);
    if (!preset) return;
    for (engine::ObjectId id : {bodyTint, jellyTint}) {
        auto* o = id ? scene().findById(id) : nullptr;
        auto* m = o ? o->getComponent<SpriteGroupTint>() : nullptr;
        if (m && o->activeInHierarchy()) m->changeColor(*preset);
    }
}

void AvatarLooks::showRenderer(engine::ObjectId id, bool shown) {
    auto* o = id ? scene().findById(id) : nullptr;
    if (auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr) r->setEnabled(shown);
}

void AvatarLooks::drawColor(const realtime::Player& player) {
    auto colour = PlayerValues::get(player, PlayerKeys::MyColor, client().log());
    if (!colour) return;
    tint(*colour);
    if (player.isLocal && client().settings().getInt("MyColor", 0) != *colour)
        client().settings().setInt("MyColor", *colour);
    if (auto* window = scene().findWithTag(kCustomizeTag)) window->sendMessage("updateColors");
    drawHat(player);
    if (clashesWithLocal(player, PlayerKeys::MyColor))
        if (auto* mine = localAvatar()) mine->chooseColor();
}

bool AvatarLooks::clashesWithLocal(const realtime::Player& player, std::string_view key) const {
    // A clash is settled by the player with the higher actor number choosing again. Either side of the clash
    // may be the change that arrives last, so the local player's own change is checked against everybody.
    auto* s = session();
    const auto* local = s ? s->network().localPlayer() : nullptr;
    if (!local) return false;
    auto& log = client().log();
    // What this client chose last counts, even before its echo is back.
    const AvatarLooks* avatar = localAvatar();
    auto mine = avatar ? PlayerValues::get(avatar->table_, key, log) : std::nullopt;
    if (!mine) mine = PlayerValues::get(*local, key, log);
    if (!mine) return false;
    if (!player.isLocal)
        return local->actorNumber > player.actorNumber && PlayerValues::get(player, key, log) == mine;
    for (const auto* other : s->network().players())
        if (!other->isLocal && other->actorNumber < local->actorNumber &&
            PlayerValues::get(*other, key, log) == mine)
            return true;
    return false;
}

void AvatarLooks::settleSpawnSlot(const realtime::Player& player) {
    if (clashesWithLocal(player, PlayerKeys::SpawnID))
        if (auto* mine = localAvatar()) mine->chooseSpawnSlot();
}

void AvatarLooks::drawHead(const realtime::Player& player) {
    if (auto head = PlayerValues::get(player, PlayerKeys::MyHead, client().log())) {
        const std::string sprite = std::string(kHeadCategory) + "/" + std::string(*Colors::headLabel(*head));
        for (engine::ObjectId id : {headImage, specialHeadImage}) {
            auto* o = id ? scene().findById(id) : nullptr;
            if (auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr) r->sprite = sprite;
        }
        showRenderer(headImage, *head == Colors::plainHead);
        showRenderer(specialHeadImage, *head != Colors::plainHead);
        if (auto colour = PlayerValues::get(player, PlayerKeys::MyColor, client().log())) tint(*colour);
    }
    drawHat(player);
}

void AvatarLooks::drawHat(const realtime::Player& player) {
    auto hat = PlayerValues::get(player, PlayerKeys::MyHat, client().log());
    if (!hat) return;
    if (*hat == Colors::noHat) {
        showRenderer(hatImage, false);
        return;
    }
    const int head =
        PlayerValues::get(player, PlayerKeys::MyHead, client().log()).value_or(Colors::plainHead);
    auto* o = hatImage ? scene().findById(hatImage) : nullptr;
    if (auto* r = o ? o->getComponent<engine::SpriteRenderer>() : nullptr)
        r->sprite = Colors::hatPicture(*hat, head);
    showRenderer(hatImage, true);
}

void AvatarLooks::redrawAll() {
    auto* s = session();
    if (!s) return;
    const auto* local = s->network().localPlayer();
    if (local && PlayerValues::get(*local, PlayerKeys::MyColor, client().log())) {
        for (const auto* p : s->network().players()) {
            if (!PlayerValues::get(*p, PlayerKeys::MyColor, client().log())) continue;
            if (auto* avatar = avatarOf(*p)) {
                avatar->drawColor(*p);
                avatar->drawHat(*p);
                avatar->drawHead(*p);
            }
        }
    }
    if (local) drawColor(*local);
}

void AvatarLooks::removeMarkerDot() {
    if (auto* o = dot ? scene().findById(dot) : nullptr) scene().destroy(*o);
    dot = 0;
}

void AvatarLooks::restoreMarkerDot() {
    removeMarkerDot();
}

}  // namespace jelly::appearance
