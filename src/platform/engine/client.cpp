/*
 * Runs one client: its registered scenes, the current scene and the frame loop. A scene is
 * assembled from its registered builder followed by its extensions. Loads asked for during a frame
 * wait until that frame is over, so a scene is not destroyed while its own components are running.
 */
#include "platform/engine/client.h"

namespace jelly::engine {

// The client starts with an empty, unnamed scene at index -1, so frame() has a scene to run before
// the first load.
Client::Client(ClientConfig config)
    : config_(std::move(config)),
      log_(config_.name, config_.echoLevel, config_.echo),
      settings_(std::make_unique<LocalSettings>(config_.folders.config / "settings.json", log_)),
      random_(config_.seed),
      scene_(std::make_unique<Scene>(*this, -1, "")) {}

Client::~Client() {
    // The scene's components may still reach the client while they are torn down.
    scene_.reset();
}

void Client::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    sceneEntries_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void Client::extendScene(int buildIndex, SceneBuilder extra) {
    // Extras are kept apart from the entry and survive each load, so a scene may be extended
    // before or after it is registered.
    sceneExtras_[buildIndex].push_back(std::move(extra));
}

bool Client::loadScene(int buildIndex) {
    if (!sceneEntries_.count(buildIndex)) {
        log_.error("No scene with build index " + std::to_string(buildIndex) + " is registered.");
        return false;
    }
    // Only one load can be pending: if two are asked for in the same frame, the later one wins.
    // The true returned then means accepted, not yet loaded.
    if (inFrame_)
        pendingLoad_ = buildIndex;
    else
        doLoad(buildIndex);
    return true;
}

bool Client::loadScene(const std::string& name) {
    int index = sceneIndex(name);
    if (index < 0) {
        log_.error("No scene named \"" + name + "\" is registered.");
        return false;
    }
    return loadScene(index);
}

std::string Client::sceneName(int buildIndex) const {
    auto it = sceneEntries_.find(buildIndex);
    return it == sceneEntries_.end() ? std::string() : it->second.name;
}

int Client::sceneIndex(const std::string& name) const {
    for (const auto& [index, entry] : sceneEntries_)
        if (entry.name == name) return index;
    return -1;
}

void Client::doLoad(int buildIndex) {
    // at() would throw for an unknown index; loadScene() has already checked it.
    const SceneEntry& entry = sceneEntries_.at(buildIndex);
    // The old scene goes first, so its objects are removed before the new ones awake.
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, buildIndex, entry.name);
    ++sceneLoads_;
    entry.builder(*scene_);
    if (auto extras = sceneExtras_.find(buildIndex); extras != sceneExtras_.end())
        for (const auto& extra : extras->second) extra(*scene_);
}

void Client::addFrameHook(std::string name, std::function<void()> hook) {
    // A name holds one hook at most; adding it again replaces the old one and moves it to the end
    // of the order.
    removeFrameHook(name);
    hooks_.emplace_back(std::move(name), std::move(hook));
}

void Client::removeFrameHook(const std::string& name) {
    for (auto it = hooks_.begin(); it != hooks_.end(); ++it)
        if (it->first == name) {
            hooks_.erase(it);
            return;
        }
}

void Client::frame() {
    inFrame_ = true;
    clock_.advance();
    input_.latch();
    // Iterating over a copy lets a hook add or remove hooks. Such changes count from the next
    // frame, so a hook removed midway may still run once more.
    auto hooks = hooks_;
    for (auto& [_, hook] : hooks) hook();
    scene_->runFrame();
    inFrame_ = false;
    if (pendingLoad_) {
        int index = *pendingLoad_;
        pendingLoad_.reset();
        doLoad(index);
    }
}

void Client::runFor(double seconds) {
    // Rounds to the nearest whole frame: a time worth 2.4 frames runs 2, one worth 2.5 runs 3.
    int64_t target = clock_.frame() + static_cast<int64_t>(seconds * Clock::kFramesPerSecond + 0.5);
    while (clock_.frame() < target) frame();
}

}  // namespace jelly::engine
