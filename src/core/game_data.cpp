#include "core/game_data.h"

#include <string>

#include "core/alive_status.h"
#include "core/avatar_parts.h"
#include "core/game_states.h"
#include "core/match_network.h"
#include "core/screen_guards.h"
#include "core/spawn_points.h"
#include "core/task_templates_by_id.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "protocol/view_ids.h"

namespace jelly::core {

namespace {

GameData*& slot(engine::Client& client) {
    return GameData::statics(client).gameData;
}

engine::GameObject* child(engine::GameObject& o, std::string_view name) {
    return o.findChild(std::string(name));
}

// An avatar without an AliveStatus component counts as alive, so it is never hidden as a corpse.
bool aliveOf(const engine::GameObject& avatar) {
    auto* status = avatar.getComponent<AliveStatus>();
    return status == nullptr || status->isPlayerAliveNow();
}

// An id of 0 means no object was set and skips the lookup; an id whose object has gone is ignored
// too.
void setActiveById(engine::Scene& scene, engine::ObjectId id, bool active) {
    if (auto* o = id ? scene.findById(id) : nullptr) o->setActive(active);
}

void destroyAllTagged(engine::Scene& scene, std::string_view tag) {
    for (auto* o : scene.findAllWithTag(std::string(tag))) scene.destroy(*o);
}

}  // namespace

GameDataStatics& GameData::statics(engine::Client& client) {
    return client.state().get<GameDataStatics>();
}

void GameData::awake() {
    auto& s = statics(client());
    s.gameState = GameStates::Waiting;
    s.doorTrapCooldown = 0;
    s.electricityFailing = false;
    s.teleportFailing = false;
    startRoutine("callCooldownTimer", callCooldownTimer());
    if (network_) network_->followHostSceneLoads(true);
    publishStatics(s);
    client().state().get<TaskTemplatesById>().fill(taskTemplates);
    fillSpawnPoints();
}

void GameData::publishStatics(GameDataStatics& s) {
    registration_.claim(client(), &slot, *this);
    s.progressBar = progressBar;
    s.roundEndObject = roundEndObject;
    s.dieEffect = dieEffect;
    s.detectiveCamera = detectiveCamera;
    s.cameraVision = cameraVision;
    s.securityCameraScreen = securityCameraScreen;
    s.hackControl = hackControl;
}

void GameData::fillSpawnPoints() {
    auto& points = client().state().get<SpawnPoints>().spawn;
    auto* spawner = scene().find("Spawner");
    if (!spawner) {
        client().log().warning("The match scene has no \"Spawner\"; spawn points keep their old places");
        return;
    }
    // The scene's names count from 1 and the array from 0, so "CSpawn1" fills entry 0. A missing
    // child leaves its entry as it was.
    for (int i = 0; i < CoreTunables::spawnPointCount; ++i)
        if (auto* p = spawner->findChild("CSpawn" + std::to_string(i + 1)))
            points[static_cast<size_t>(i)] = p->position();
}

bool GameData::isMovementActive(const engine::Scene& scene) {
    return ScreenGuards::noneOpen(scene, ScreenTags::Task);
}
bool GameData::isKillActive(const engine::Scene& scene) {
    return ScreenGuards::noneOpen(scene, ScreenTags::Kill);
}
bool GameData::isNotVoting(const engine::Scene& scene) {
    return ScreenGuards::noneOpen(scene, ScreenTags::VoteConfirmScreen);
}

void GameData::setTask(engine::Scene& scene, const engine::GameObject& task) {
    if (ScreenGuards::isOpen(scene, ScreenTags::Task) || ScreenGuards::isOpen(scene, ScreenTags::Kill))
        return;
    statics(scene.client()).openTaskGroup = task.id();
}

void GameData::destroyAllScreens(engine::Scene& scene, bool killing) {
    auto& s = statics(scene.client());
    setActiveById(scene, s.detectiveCamera, false);
    setActiveById(scene, s.cameraVision, false);
    setActiveById(scene, s.securityCameraScreen, false);
    destroyAllTagged(scene, ScreenTags::VoteConfirmScreen);
    destroyAllTagged(scene, ScreenTags::Task);
    destroyAllTagged(scene, ScreenTags::TeleportChooser);
    if (!killing) destroyAllTagged(scene, ScreenTags::Kill);
    destroyAllTagged(scene, ScreenTags::MeetingScreen);
    // The chat object stays; only its panel closes (the chat answers "closeChat").
    for (auto* o : scene.findAllWithTag(std::string(ScreenTags::ChatFull))) o->sendMessage("HideChat");
}

void GameData::updateBodyVisibility() {
    if (!network_) return;
    auto localId = network_->localViewId();
    if (!localId) return;
    auto objects = network_->networkedObjects();
    bool localAlive = true;
    for (const auto& n : objects)
        if (n.viewId == *localId && n.object) localAlive = aliveOf(*n.object);
    const bool livingView = localAlive && statics(client()).gameState != GameStates::Meeting;

    for (const auto& n : objects) {
        if (protocol::isSceneViewId(n.viewId) || !n.object) continue;
        engine::GameObject& avatar = *n.object;
        const bool alive = aliveOf(avatar);
        auto* spriter = child(avatar, AvatarParts::SpriterObject);
        auto* sprites = child(avatar, AvatarParts::Sprites);
        auto* nameTag = child(avatar, AvatarParts::Name);
        auto* renderer = avatar.getComponent<engine::SpriteRenderer>();
        if (alive) {
            if (spriter) spriter->setActive(true);
            if (renderer) renderer->setEnabled(true);
            if (nameTag) nameTag->setActive(true);
        } else {
            auto* clips = sprites ? sprites->getComponent<engine::ClipPlayer>() : nullptr;
            if (clips && !clips->isPlaying() && spriter && spriter->activeSelf()) {
                clips->play(std::string(AvatarParts::clipVanish));
                deactivateAnim(spriter->id(), sprites->id());
            }
            if (renderer) renderer->setEnabled(false);
            if (nameTag) nameTag->setActive(false);
        }
        if (auto* ghost = child(avatar, AvatarParts::AnimatorObject_Dead))
            ghost->setActive(!alive && !livingView);
    }
}

void GameData::deactivateAnim(engine::ObjectId anim, engine::ObjectId sprites) {
    startRoutine(vanishLook(anim, sprites));
}

// Takes ids, not pointers, because either object may be destroyed during the wait; each is looked
// up afresh afterwards.
engine::Routine GameData::vanishLook(engine::ObjectId anim, engine::ObjectId sprites) {
    co_await engine::wait(CoreTunables::vanishLookDelay);
    // The avatar may have gone during the wait; then there is nothing left to hide.
    if (auto* a = scene().findById(anim)) a->setActive(false);
    if (auto* sp = scene().findById(sprites))
        if (auto* clips = sp->getComponent<engine::ClipPlayer>())
            clips->play(std::string(AvatarParts::clipVanishBack));
}

engine::Routine GameData::callCooldownTimer() {
    for (;;) {
        co_await engine::wait(CoreTunables::callCooldownTick);
        auto& s = statics(client());
        if (s.gameState == GameStates::Playing && s.callCooldownLeft > 0) --s.callCooldownLeft;
    }
}

void GameData::callAddPoints() {
    startRoutine("AddPoints", income());
}

// Pays twice at most, then ends. Only ticks spent playing add to the time, and a return to Waiting
// ends the routine at the next check, so the round must have left Waiting before this first runs.
engine::Routine GameData::income() {
    int time = 0;
    bool firstPaid = false;
    for (;;) {
        if (statics(client()).gameState == GameStates::Waiting) co_return;
        co_await engine::wait(CoreTunables::incomeTick);
        if (statics(client()).gameState == GameStates::Playing) ++time;
        // The comparison is strict, so the first point comes on the tick after the limit: a limit
        // of 10 would pay at 11. The flag stops it from paying again on each later tick.
        if (time > CoreTunables::incomeFirstAfter && !firstPaid) {
            firstPaid = true;
            payOnePoint();
        }
        if (time > CoreTunables::incomeSecondAfter) {
            payOnePoint();
            co_return;
        }
    }
}

void GameData::payOnePoint() {
    auto& s = statics(client());
    if (s.addPoints)
        s.addPoints(client(), HackPoints::One);
    else
        s.hackPoints = HackPoints::afterReward(s.hackPoints, HackPoints::One);
}

}  // namespace jelly::core
