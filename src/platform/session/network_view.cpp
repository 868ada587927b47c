#include "platform/session/network_view.h"

#include "platform/session/game_session.h"

namespace jelly::session {

void NetworkView::awake() {
    if (!session_) session_ = GameSession::of(client());
    if (session_ && viewId_ > 0) session_->registerView(*this);
}

void NetworkView::onDestroy() {
    if (session_ && viewId_ > 0) session_->unregisterView(*this);
}

bool NetworkView::isMine() const {
    if (!session_) return true;
    auto& net = session_->network();
    if (isSceneObject() || owner_ == 0) return net.isReferee();
    return owner_ == net.localActor();
}

void NetworkView::bind(GameSession& session, const realtime::NetworkObject& object) {
    session_ = &session;
    viewId_ = object.id;
    owner_ = object.owner;
    creator_ = object.creator;
    creationData_ = object.creationData;
    // Comes after the id is set, because registerView uses the id as its key.
    session.registerView(*this);
}

void NetworkView::rpc(const std::string& method, realtime::CallTarget target,
                      const realtime::ValueArray& args) {
    if (!session_) {
        // Without a network every call is this client's own.
        receiveCall(method, args, 0);
        return;
    }
    session_->network().call(viewId_, method, target, args);
}

void NetworkView::rpcTo(const std::string& method, const std::vector<std::int32_t>& actors,
                        const realtime::ValueArray& args) {
    if (!session_) {
        receiveCall(method, args, 0);
        return;
    }
    session_->network().callTo(viewId_, method, actors, args);
}

bool NetworkView::receiveCall(const std::string& method, const realtime::ValueArray& args,
                              std::int32_t senderActor) {
    auto it = handlers_.find(method);
    if (it == handlers_.end()) return false;
    // Runs a copy, so a handler that replaces its own entry through onCall does not destroy the
    // function being executed.
    auto handler = it->second;
    handler(args, senderActor);
    return true;
}

void NetworkView::writeState(const realtime::ObjectState& state) {
    if (session_ && viewId_ > 0) session_->network().setObjectState(viewId_, state);
}

const realtime::ObjectState* NetworkView::latestState() const {
    if (!session_) return nullptr;
    const auto* obj = session_->network().object(viewId_);
    // Points into the network client's object and is not a copy; nullptr also covers an object
    // that has no state yet.
    return obj && obj->hasState ? &obj->state : nullptr;
}

}  // namespace jelly::session
