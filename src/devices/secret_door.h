#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::devices {

// The secret door's area: a deserter standing in it opens the passage for everybody with the action button
// or on releasing E.
class SecretDoor : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The door this client registered (receivers of the open event animate this one); nullptr when none.
    static SecretDoor* secretDoor(engine::Client& client);

    // Plays the slide and the opening.
    void openPassage();
    // No mini-game, kill screen, vote confirmation or chat is open.
    bool canOpen() const;
    // Does nothing: the door closes again by its own clip.
    void closeDoor() {}

    engine::ObjectId active = 0, inactive = 0;
    // The local deserter's avatar while it stands at the door.
    engine::ObjectId close = 0;
    bool playerClose = false;
    // The object whose clip player holds the opening animation.
    engine::ObjectId openAnim = 0;

  private:
    void setLooks(bool highlighted);
    bool opening() const;
    engine::SceneSingleton<SecretDoor> registration_;
};

}  // namespace jelly::devices
