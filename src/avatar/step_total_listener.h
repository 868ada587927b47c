#pragma once

namespace jelly::engine {
class Client;
}

namespace jelly::avatar {

// Keeps each player's announced step total on their avatars' movement, so the avatar that leaves takes its
// steps off the bar; the tasks announce the totals as a match event and never reach into the avatar.
class StepTotalListener {
  public:
    // Once per client; a second call replaces the first subscription.
    static void install(engine::Client& client);
};

}  // namespace jelly::avatar
