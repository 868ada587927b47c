#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// A station on the local client: the local avatar standing in its area opens the mini-game of its task id
// with the action button or on releasing E, when no other screen is open and the round allows it.
class Task : public engine::Component {
  public:
    Task(int task, int station) : taskId(task), subId(station) {}

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // What the station opens (also the key of its mini-game template) and its number within its task.
    int taskId;
    int subId;
    engine::ObjectId inMarker = 0, outMarker = 0, actionButton = 0;
    // The local avatar while it stands in the area.
    engine::ObjectId player = 0;
    bool playerClose = false;

  private:
    bool isLocalAvatar(const engine::GameObject& o) const;
    bool anyScreenOpen() const;
    bool playerDead() const;
    bool triggered() const;
    void open();
    void setMarkers(bool in, bool out);
    void setButton(bool enabled);
    bool buttonEnabled() const;
    bool repairIdle() const;
};

}  // namespace jelly::tasks
