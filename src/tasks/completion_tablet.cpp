#include "tasks/completion_tablet.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/task.h"
#include "tasks/task_names.h"
#include "tasks/task_progress_bar.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::GameObject* byId(engine::Scene& s, engine::ObjectId id) {
    return id ? s.findById(id) : nullptr;
}
}  // namespace

void CompletionTablet::start() {
    if (auto* events = scene().find("EventSystem"))
        if (events->getComponent<engine::SoundSource>()) audioSource = events->id();
}

void CompletionTablet::completeTask() {
    if (auto* o = byId(scene(), buttonField)) o->setActive(false);
    if (auto* o = byId(scene(), completedField)) o->setActive(true);
    startRoutine("onCompleteHide", onCompleteHide());
    auto* source = byId(scene(), audioSource);
    if (auto* sound = source ? source->getComponent<engine::SoundSource>()
                             : gameObject().getComponent<engine::SoundSource>())
        sound->playOneShot(completed);
}

void CompletionTablet::removeOpenTask() {
    if (auto* task = scene().find(std::string(TaskNames::openTask))) scene().destroy(*task);
}

void CompletionTablet::closeMiniGame() {
    scene().destroy(gameObject());
    removeOpenTask();
}

engine::Routine CompletionTablet::onCompleteHide() {
    co_await engine::wait(TaskTunables::tabletShowWait);
    if (auto* anim = byId(scene(), hideAnimation))
        if (auto* clips = anim->getComponent<engine::ClipPlayer>())
            clips->play(std::string(TaskNames::tabletHideClip));
    if (auto* c = byId(scene(), close)) scene().destroy(*c);
    co_await engine::wait(TaskTunables::tabletHideWait);
    removeOpenTask();
    // The station whose mini-game opened last; it may be gone if the scene changed under the tablet.
    if (auto* group = byId(scene(), core::GameData::statics(client()).openTaskGroup)) {
        auto* active = group->findChild(std::string(TaskNames::active));
        auto* station = active ? active->getComponent<Task>() : nullptr;
        if (station) {
            if (auto* bar = TaskProgressBar::of(scene())) bar->completeStep(station->taskId, station->subId);
            active->setActive(false);
            if (auto* inactive = group->findChild(std::string(TaskNames::inactive)))
                inactive->setActive(true);
        }
    }
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
