#include "tasks/install.h"

#include <string>

#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"
#include "tasks/minigames/initialiser_countdown.h"
#include "tasks/task.h"
#include "tasks/task_names.h"
#include "tasks/task_progress_bar.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {

// Clip lengths of the bar's looks (seconds).
constexpr double kShowClip = 0.5;
constexpr double kNewTaskClip = 0.4;

}  // namespace

void installProgressBar(engine::GameObject& bar) {
    if (!bar.getComponent<session::NetworkView>())
        bar.addComponent<session::NetworkView>(protocol::ViewIds::ProgressBar);
    auto* rt = bar.getComponent<engine::RectTransform>();
    if (!rt) rt = &bar.addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {620, 34};
    rt->anchoredPosition = {0, -14};
    rt->drawOrder = engine::drawOrderOf(engine::ScreenLayer::ProgressBar);

    const engine::ScreenBuilder ui(bar.scene());
    auto& bg = ui.stretched(bar, "BG", engine::Theme::inset);
    auto& fill = ui.stretched(bar, TaskNames::fill, engine::Theme::accent);
    fill.getComponent<engine::Image>()->fillAmount = 0;
    auto& seps = ui.stretched(bar, "Separators", engine::Theme::clear);
    auto& top = ui.stretched(bar, "Top", engine::Theme::sheen);

    auto& clips = bar.addComponent<engine::ClipPlayer>();
    clips.addClip({std::string(TaskNames::showProgressBar),
                   kShowClip,
                   false,
                   {},
                   std::string(TaskNames::onShowMessage)});
    clips.addClip({std::string(TaskNames::newTaskComplete), kNewTaskClip, false, {}, {}});
    bar.addComponent<engine::SoundSource>();

    auto& pb = bar.addComponent<TaskProgressBar>();
    pb.fillImage = fill.id();
    pb.fillG = fill.id();
    pb.bgG = bg.id();
    pb.topG = top.id();
    pb.separators = seps.id();
    pb.separatorsG = seps.id();
}

void installTaskStation(engine::GameObject& active, int taskId, int subId) {
    auto& station = active.addComponent<Task>(taskId, subId);
    if (auto* in = active.findChild(std::string(TaskNames::in))) station.inMarker = in->id();
    if (auto* out = active.findChild(std::string(TaskNames::out))) station.outMarker = out->id();
    // The initialiser's countdown lives on its station, so it runs on while the mini-game is closed.
    if (taskId == TaskTunables::initialiserTaskId)
        active.addComponent<InitialiserCountdown>(TaskTunables::initialiserTotalTime);
}

}  // namespace jelly::tasks
