#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/client.h"
#include "platform/realtime/network_object_host.h"
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {

class NetworkView;

// One player's program: the engine client and its realtime client, bound together. Networked objects become
// scene objects built from templates, remote calls reach their object's components, and the host's scene
// loads are followed inside this client's own frames.
class GameSession : private realtime::NetworkObjectHost, private realtime::RealtimeListener {
  public:
    GameSession(engine::ClientConfig config, realtime::Connector& connector);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Client& client() { return client_; }
    realtime::RealtimeClient& network() { return network_; }

    // Runs one frame: the network's messages first (inside the frame), then the scene.
    void frame() { client_.frame(); }

    // The scene object of a networked object, or nullptr.
    NetworkView* view(std::int32_t viewId) const;
    // Called by views as they wake and go.
    void registerView(NetworkView& view);
    void unregisterView(NetworkView& view);

    // Creates a networked object from a template for everybody; returns its view, or nullptr when not in a
    // room.
    NetworkView* instantiate(const std::string& templateName, const realtime::ValueArray& data = {});

    // The session a component's client belongs to (every game client is made by a session).
    static GameSession* of(engine::Client& client);

  private:
    void instantiateObject(const realtime::NetworkObject& object) override;
    void destroyObject(std::int32_t objectId) override;
    bool deliverCall(std::int32_t objectId, const std::string& method, const realtime::ValueArray& args,
                     std::int32_t senderActor) override;
    void onLoadScene(std::int32_t index, const std::string& name) override;
    void serviceNetwork();

    // The client goes first: tearing its scene down unregisters views from the two members above it.
    std::map<std::int32_t, NetworkView*> views_;
    realtime::RealtimeClient network_;
    bool loadPending_ = false;
    engine::Client client_;
};

}  // namespace jelly::session
