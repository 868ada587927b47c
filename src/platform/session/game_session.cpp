/*
 * Binds a network client to an engine client and keeps the table from object id to NetworkView
 * that both sides use. A frame hook services the network, whose callbacks build or destroy scene
 * objects, hand remote calls to views and follow scene loads. A scene load pauses incoming
 * messages until the hook's next run.
 */
#include "platform/session/game_session.h"

#include "platform/session/network_view.h"

namespace jelly::session {

namespace {
// Kept in the client's own state, so a component can reach its session without any global.
struct SessionRef {
    GameSession* session = nullptr;
};
constexpr const char* kNetworkHook = "network";
}  // namespace

// The client state, the network and the frame hook all keep this object's address, so a session
// must stay where it was built.
GameSession::GameSession(engine::ClientConfig config, realtime::Connector& connector)
    : network_(connector), client_(std::move(config)) {
    client_.state().get<SessionRef>().session = this;
    network_.setObjectHost(this);
    network_.addListener(*this);
    client_.addFrameHook(kNetworkHook, [this] { serviceNetwork(); });
}

// Host and listener are detached before disconnect(), so ending the connection does not call back
// into a session that is going away. The stored pointer is cleared while client_ still exists, and
// of() gives nullptr from then on.
GameSession::~GameSession() {
    client_.removeFrameHook(kNetworkHook);
    network_.removeListener(*this);
    network_.setObjectHost(nullptr);
    if (network_.isConnected()) network_.disconnect();
    client_.state().get<SessionRef>().session = nullptr;
}

GameSession* GameSession::of(engine::Client& client) {
    const auto* ref = client.state().find<SessionRef>();
    return ref ? ref->session : nullptr;
}

void GameSession::serviceNetwork() {
    if (loadPending_) {
        // The scene asked for has been built at the end of the last frame; what waited can come in now.
        loadPending_ = false;
        // Lifted before service(), so the messages held back can be handled in this same frame.
        network_.setIncomingPaused(false);
    }
    network_.service(client_.clock().time());
}

NetworkView* GameSession::view(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second;
}

// A later view with the same id replaces the earlier one in the table.
void GameSession::registerView(NetworkView& view) {
    views_[view.viewID()] = &view;
    if (view.isSceneObject()) network_.registerSceneObject(view.viewID());
}

void GameSession::unregisterView(NetworkView& view) {
    auto it = views_.find(view.viewID());
    // The entry must point to this very view: a replaced view that goes late must not remove its
    // successor, and after destroyObject there is no entry left to erase.
    if (it != views_.end() && it->second == &view) {
        views_.erase(it);
        if (view.isSceneObject()) network_.unregisterSceneObject(view.viewID());
    }
}

NetworkView* GameSession::instantiate(const std::string& templateName, const realtime::ValueArray& data) {
    std::int32_t id = network_.createObject(templateName, data);
    // The view is found only if createObject has already led to instantiateObject by the time it
    // returns.
    return id > 0 ? view(id) : nullptr;
}

void GameSession::instantiateObject(const realtime::NetworkObject& object) {
    if (auto* existing = view(object.id)) {
        client_.log().warning("Networked object " + std::to_string(object.id) +
                              " was created twice; kept the first.");
        (void)existing;
        return;
    }
    engine::GameObject* built = client_.scene().instantiate(object.templateName);
    if (!built) return;  // the scene logged the unknown template
    auto* v = built->getComponent<NetworkView>();
    // A template need not carry a view. One added here has id 0, so awake() does not register it
    // and bind() does.
    if (!v) v = &built->addComponent<NetworkView>();
    v->bind(*this, object);
}

void GameSession::destroyObject(std::int32_t objectId) {
    NetworkView* v = view(objectId);
    if (!v) return;
    // Erased first, so view() stops finding the object at once, whenever the scene really removes
    // it.
    views_.erase(objectId);
    client_.scene().destroy(v->gameObject());
}

// True means a live object was found, not that a handler ran: a call with an unknown method name
// is logged and still returns true.
bool GameSession::deliverCall(std::int32_t objectId, const std::string& method,
                              const realtime::ValueArray& args, std::int32_t senderActor) {
    NetworkView* v = view(objectId);
    if (!v || v->gameObject().isBeingDestroyed()) return false;
    if (!v->receiveCall(method, args, senderActor)) {
        client_.log().warning("No handler for the remote call \"" + method + "\" on object " +
                              std::to_string(objectId) + "; dropped.");
    }
    return true;
}

void GameSession::onLoadScene(std::int32_t index, const std::string& name) {
    // Either the index or the name is enough. When both are unknown the method returns before
    // pausing, so messages keep flowing.
    if (client_.sceneName(index).empty() && client_.sceneIndex(name) < 0) {
        client_.log().error("The host loaded scene " + std::to_string(index) + " \"" + name +
                            "\", which this client does not have.");
        return;
    }
    // Messages after the load belong to the new scene, so they wait until it is built.
    network_.setIncomingPaused(true);
    loadPending_ = true;
    if (!client_.sceneName(index).empty())
        client_.loadScene(index);
    else
        client_.loadScene(name);
}

}  // namespace jelly::session
