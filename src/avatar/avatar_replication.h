#pragma once

#include <cstdint>
#include <deque>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/realtime/network_object.h"

namespace jelly::engine {
class Animator;
}

namespace jelly::session {
class NetworkView;
}

namespace jelly::avatar {

class CharacterMovement;

// Carries an avatar's position, both "Walk" flags, facing and aim from its owner to everybody else. The owner
// writes its state every frame (the network sends it 20 times a second); other clients draw the avatar a
// little in the past, between the two received states around that moment, so that it moves smoothly.
class AvatarReplication : public engine::Component {
  public:
    void start() override;
    void lateUpdate() override;

    // The owner's state as it stands now.
    realtime::ObjectState capture() const;
    // Shows a state on this avatar (position with its depth, flags, facing, aim).
    void apply(const realtime::ObjectState& state);
    // The state drawn at a time, between the received states around it.
    realtime::ObjectState sampleAt(double time) const;
    // Records a received state at its arrival time (a far jump drops the older ones, so it shows at once).
    void receive(const realtime::ObjectState& state, double time);

  private:
    struct Sample {
        double time;
        realtime::ObjectState state;
    };
    CharacterMovement* movement() const;
    engine::Animator* animatorOf(engine::ObjectId id, engine::Handle<engine::Animator>& kept) const;

    // Components on this avatar, asked for every frame; the handles find them once they exist.
    mutable engine::Handle<CharacterMovement> movement_;
    engine::Handle<session::NetworkView> view_;
    // For the living look and for the ghost; both are read and written every frame.
    mutable engine::Handle<engine::Animator> look_;
    mutable engine::Handle<engine::Animator> ghost_;

    std::deque<Sample> samples_;
    std::int32_t lastSequence_ = -1;
};

}  // namespace jelly::avatar
