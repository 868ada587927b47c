#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/realtime/call_target.h"
#include "platform/realtime/network_object.h"
#include "platform/realtime/value.h"

namespace jelly::session {

class GameSession;

// A scene object's network identity: its id, owner and creator, its remote calls by method name, and its
// state.
class NetworkView : public engine::Component {
  public:
    using CallHandler = std::function<void(const realtime::ValueArray& args, std::int32_t senderActor)>;

    // A fixed scene object (ids 1 to 9) names its id up front; created objects are given theirs by the
    // session.
    explicit NetworkView(std::int32_t viewId = 0) : viewId_(viewId) {}

    void awake() override;
    void onDestroy() override;

    std::int32_t viewID() const { return viewId_; }
    std::int32_t ownerActor() const { return owner_; }
    std::int32_t creatorActor() const { return creator_; }
    // True when this client owns the object (a fixed scene object belongs to the host).
    bool isMine() const;
    bool isSceneObject() const { return viewId_ > 0 && viewId_ < 10; }
    // What the creator passed along with the creation.
    const realtime::ValueArray& creationData() const { return creationData_; }

    // Registers the handler that a remote call with this method name runs.
    void onCall(const std::string& method, CallHandler handler) { handlers_[method] = std::move(handler); }
    // Sends a remote call on this object.
    void rpc(const std::string& method, realtime::CallTarget target, const realtime::ValueArray& args = {});
    // Sends a remote call on this object to the listed players only (this client among them when listed).
    void rpcTo(const std::string& method, const std::vector<std::int32_t>& actors,
               const realtime::ValueArray& args = {});
    // Runs a received call; false when no handler has that name.
    bool receiveCall(const std::string& method, const realtime::ValueArray& args, std::int32_t senderActor);

    // The owner writes the state that replication carries; everybody else reads the latest received.
    void writeState(const realtime::ObjectState& state);
    const realtime::ObjectState* latestState() const;

    // Set by the session when it builds a created object.
    void bind(GameSession& session, const realtime::NetworkObject& object);
    GameSession* session() const { return session_; }

  private:
    std::int32_t viewId_;
    std::int32_t owner_ = 0;
    std::int32_t creator_ = 0;
    realtime::ValueArray creationData_;
    GameSession* session_ = nullptr;
    std::map<std::string, CallHandler> handlers_;
};

}  // namespace jelly::session
