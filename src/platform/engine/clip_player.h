#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

class GameObject;

// A named clip: its length, whether it loops, and operations called by name at set times and at its end.
struct Clip {
    std::string name;
    double length = 0;
    bool loop = false;
    struct Event {
        double time;
        std::string message;
    };
    std::vector<Event> events;
    std::string endMessage;
};

// What a clip shows or hides: an object (the player's own, or a descendant by name) switched on as the clip
// starts or off as it ends.
struct ClipVisibility {
    std::string clip;
    std::string target;  // empty: the player's own object
    bool activeAtStart = false;
    bool inactiveAtEnd = false;
};

// Plays one clip at a time and calls its events on the object's components.
class ClipPlayer : public Component {
  public:
    void addClip(Clip clip) { clips_.push_back(std::move(clip)); }
    // Lets a clip show or hide an object, so the screens it moves appear and go.
    void addVisibility(ClipVisibility v) { visibility_.push_back(std::move(v)); }
    // Starts a clip from its beginning; false when there is no clip of that name.
    bool play(const std::string& name);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& current() const { return current_; }
    // Seconds into the current clip.
    double time() const { return time_; }
    // Fraction of the current clip played, 0..1.
    double normalizedTime() const;
    bool hasClip(const std::string& name) const { return find(name) != nullptr; }
    // Plays this clip when the component starts.
    void setPlayOnStart(std::string name) { playOnStart_ = std::move(name); }

    void start() override;
    void update() override;

  private:
    const Clip* find(const std::string& name) const;
    GameObject* targetOf(const ClipVisibility& v) const;
    std::vector<Clip> clips_;
    std::vector<ClipVisibility> visibility_;
    std::string current_;
    std::string playOnStart_;
    double time_ = 0;
    bool playing_ = false;
    uint64_t playSerial_ = 0;
};

}  // namespace jelly::engine
