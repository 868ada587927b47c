#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/engine/input.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/localization.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/state_bag.h"
#include "platform/engine/templates.h"

namespace jelly::engine {

// How a client is made: its name in logs, its folders and its random seed.
struct ClientConfig {
    std::string name = "client";
    Folders folders = Folders::fromEnvironment();
    uint64_t seed = 1;
    LogLevel echoLevel = LogLevel::Warning;
    std::FILE* echo = stderr;
};

// One program state: clock, scene, input, settings, localisation, log, random and the game's own values.
class Client {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Client(ClientConfig config);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const std::string& name() const { return config_.name; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    LocalSettings& settings() { return *settings_; }
    Localization& localization() { return localization_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    StateBag& state() { return state_; }
    TemplateRegistry& templates() { return templates_; }
    const Folders& folders() const { return config_.folders; }

    // Registers how to build the scene with this build index and name.
    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    // Adds work that runs after the builder of that build index each time the scene loads (a subsystem's
    // objects in a scene another one builds); kept when the scene is registered again.
    void extendScene(int buildIndex, SceneBuilder extra);
    // Loads a scene by index or name at the end of the current frame (at once when no frame runs);
    // false when no such scene is registered.
    bool loadScene(int buildIndex);
    bool loadScene(const std::string& name);
    // The loaded scene; an empty scene before any load.
    Scene& scene() { return *scene_; }
    // How many scenes were loaded so far: a keeper of a scene's indexes can tell a new one, even of the same
    // name.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    // Name of a registered scene by build index; empty when unknown.
    std::string sceneName(int buildIndex) const;
    int sceneIndex(const std::string& name) const;

    // A new id for a scene object: ids count up for the client's whole life, over every scene it loads, so an
    // id kept from an object that is gone never finds another one.
    ObjectId newObjectId() { return nextObjectId_++; }
    // The id the next object will get.
    ObjectId nextObjectId() const { return nextObjectId_; }

    // Work run at the start of every frame, after input (the network's callbacks come in here).
    void addFrameHook(std::string name, std::function<void()> hook);
    void removeFrameHook(const std::string& name);

    // Whether anything draws this client's screen; work whose only reader is the picture may skip itself.
    bool screenDrawn() const { return screenDrawn_; }
    void setScreenDrawn(bool drawn) { screenDrawn_ = drawn; }

    // Runs one frame of game time.
    void frame();
    // Runs n frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until the given game seconds have passed.
    void runFor(double seconds);

  private:
    void doLoad(int buildIndex);

    ClientConfig config_;
    // Before the scene, which takes its first id from it.
    ObjectId nextObjectId_ = 1;
    Log log_;
    Clock clock_;
    Input input_;
    std::unique_ptr<LocalSettings> settings_;
    Localization localization_;
    Random random_;
    StateBag state_;
    TemplateRegistry templates_;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> sceneEntries_;
    std::map<int, std::vector<SceneBuilder>> sceneExtras_;
    std::unique_ptr<Scene> scene_;
    std::uint64_t sceneLoads_ = 0;
    std::optional<int> pendingLoad_;
    bool inFrame_ = false;
    bool screenDrawn_ = true;
    std::vector<std::pair<std::string, std::function<void()>>> hooks_;
};

}  // namespace jelly::engine
