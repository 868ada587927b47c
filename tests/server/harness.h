#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/realtime_client.h"
#include "server/in_process_hub.h"
#include "server/service.h"

namespace jelly::server::testing {

using namespace jelly::realtime;

// Records what one client was told, in order.
struct Recorder : RealtimeListener, NetworkObjectHost {
    std::vector<std::string> log;
    std::vector<RoomInfo> rooms;
    std::vector<std::string> calls;
    // The sender is not kept here; it appears only in the log line.
    std::vector<std::pair<int, ValueArray>> events;
    // Refusals stay out of the log, so a test that looks at the last log entry does not see them.
    std::vector<std::string> refusals;
    std::vector<std::int32_t> created;
    // What instantiated objects were made with, and the arguments of delivered calls, as received.
    std::vector<ValueArray> creationData;
    std::vector<ValueArray> callArgs;

    void onConnected() override { log.push_back("connected"); }
    void onJoinedLobby() override { log.push_back("joinedLobby"); }
    void onRoomListUpdate(const std::vector<RoomInfo>& list) override {
        // Lists are appended, not replaced: a room told in two updates is here twice.
        for (const auto& r : list) rooms.push_back(r);
    }
    void onCreatedRoom() override { log.push_back("created"); }
    void onCreateRoomFailed(std::int32_t, const std::string& m) override {
        log.push_back("createFailed:" + m);
    }
    void onJoinedRoom() override { log.push_back("joined"); }
    void onJoinRoomFailed(std::int32_t, const std::string& m) override { log.push_back("joinFailed:" + m); }
    void onJoinRandomFailed(std::int32_t, const std::string& m) override {
        log.push_back("randomFailed:" + m);
    }
    void onLeftRoom() override { log.push_back("left"); }
    void onPlayerEnteredRoom(const Player& p) override {
        log.push_back("entered:" + std::to_string(p.actorNumber));
    }
    void onPlayerLeftRoom(const Player& p) override {
        log.push_back("playerLeft:" + std::to_string(p.actorNumber));
    }
    void onHostSwitched(const Player& p) override { log.push_back("host:" + std::to_string(p.actorNumber)); }
    void onRoomPropertiesChanged(const Properties& c) override {
        log.push_back("roomProps:" + propertiesToString(c));
    }
    void onPlayerPropertiesChanged(const Player& p, const Properties& c) override {
        // Nothing separates the number from the properties' text; an expected entry must join them
        // the same way.
        log.push_back("playerProps:" + std::to_string(p.actorNumber) + propertiesToString(c));
    }
    void onDisconnected(DisconnectCause cause) override {
        log.push_back("disconnected:" + std::string(disconnectCauseName(cause)));
    }
    void onEvent(std::uint8_t code, const ValueArray& payload, std::int32_t sender) override {
        events.push_back({code, payload});
        // The code is written as a number, not as a character: code 7 from player 2 gives "event:7
        // from 2".
        log.push_back("event:" + std::to_string(code) + " from " + std::to_string(sender));
    }
    void onLoadScene(std::int32_t index, const std::string& name) override {
        // Index and name are joined without a space: index 3 and "Map" give "load:3Map".
        log.push_back("load:" + std::to_string(index) + name);
    }
    void onRequestRefused(MessageKind, const std::string& m) override { refusals.push_back(m); }

    void instantiateObject(const NetworkObject& o) override {
        // Entry n here and entry n of creationData belong to the same object; destroying an object
        // removes neither.
        created.push_back(o.id);
        creationData.push_back(o.creationData);
        log.push_back("instantiate:" + std::to_string(o.id) + " " + o.templateName);
    }
    void destroyObject(std::int32_t id) override { log.push_back("destroy:" + std::to_string(id)); }
    bool deliverCall(std::int32_t id, const std::string& method, const ValueArray& args,
                     std::int32_t sender) override {
        // Grows in step with calls, so one index finds both. Calls are not logged, so their order
        // relative to log entries is not recorded.
        callArgs.push_back(args);
        calls.push_back(std::to_string(id) + "." + method + Value(args).toString() + " from " +
                        std::to_string(sender));
        // Every call is accepted, whatever its id or method.
        return true;
    }
    bool has(const std::string& entry) const {
        for (const auto& l : log) {
            // Only a whole entry matches: "joinFailed:" alone does not find one that carries a
            // message.
            if (l == entry) return true;
        }
        return false;
    }
};

// Clients of the service, each with a Recorder that hears everything it is told and hosts its objects.
class RecordedClients {
  public:
    // Adds a client (not yet connected) that reaches the service through `connector`; returns its number.
    int add(Connector& connector) {
        auto c = std::make_unique<RealtimeClient>(connector);
        auto r = std::make_unique<Recorder>();
        // The client is given the recorder's address; the recorder lives on the heap, so that
        // address holds when the vectors grow.
        c->addListener(*r);
        c->setObjectHost(r.get());
        clients_.push_back(std::move(c));
        recorders_.push_back(std::move(r));
        // Both vectors grew by one, so this index, counted from 0, finds the client and its
        // recorder.
        return static_cast<int>(clients_.size()) - 1;
    }
    // The number must come from add: it is not checked against the size.
    RealtimeClient& client(int n) { return *clients_[static_cast<std::size_t>(n)]; }
    Recorder& rec(int n) { return *recorders_[static_cast<std::size_t>(n)]; }
    int size() const { return static_cast<int>(clients_.size()); }
    // Runs every client at `now`.
    void service(double now) {
        for (auto& c : clients_) c->service(now);
    }

  private:
    std::vector<std::unique_ptr<RealtimeClient>> clients_;
    std::vector<std::unique_ptr<Recorder>> recorders_;
};

// The service and several clients in one process, advanced frame by frame.
class Harness {
  public:
    explicit Harness(int clients, LinkConditions conditions = {}, std::uint64_t seed = 1,
                     ServiceLimits limits = {})
        : hub_(conditions, seed), service_(limits) {
        service_.addTransport(hub_);
        for (int n = 0; n < clients; ++n) clients_.add(hub_);
    }
    RealtimeClient& client(int n) { return clients_.client(n); }
    Recorder& rec(int n) { return clients_.rec(n); }
    // Adds a client that reaches the service through `connector` (which must outlive the harness); returns
    // its number.
    int addClient(Connector& connector) { return clients_.add(connector); }
    Service& service() { return service_; }
    InProcessHub& hub() { return hub_; }
    double now() const { return now_; }

    // Advances the service and every client by whole frames of 1/60 s; the clients in `stalled` miss them.
    void frames(int count = 3, const std::set<int>& stalled = {}) {
        for (int f = 0; f < count; ++f) {
            // The service runs before the clients, so what a client sends in its turn is handled
            // in the next frame at the earliest. The default three frames make 0.05 s.
            now_ += 1.0 / 60.0;
            service_.service(now_);
            // A stalled client keeps its old time and then jumps: after 60 missed frames its next
            // turn comes about one second later.
            for (int n = 0; n < clients_.size(); ++n)
                if (stalled.count(n) == 0) client(n).service(now_);
        }
    }
    void connectAll() {
        for (int n = 0; n < clients_.size(); ++n) {
            client(n).connect("1.1", "p" + std::to_string(n));
        }
        frames();
    }
    static RoomOptions gameOptions() {
        RoomOptions o;
        // A harness of more than ten clients needs other options for all to fit.
        o.maxPlayers = 10;
        o.initialProperties = {{"C0", Value(1.0f)}, {"C1", Value(1.0f)},       {"C2", Value(1.0f)},
                               {"C3", Value(1.0f)}, {"Nickname", Value("p0")}, {"nameRoom", Value("ABCDEF")}};
        o.lobbyKeys = {"C0", "C1", "C2", "C3", "Nickname", "nameRoom"};
        return o;
    }
    // Client 0 creates "ABCDEF"; clients 1..n-1 join it by name.
    void roomOfAll(const RoomOptions& options = gameOptions()) {
        connectAll();
        // The room must exist before anyone joins it by name, and the joins go one by one so that
        // player numbers follow client order: client 1 is player 2. With three clients the whole
        // setup takes 12 frames, 0.2 s.
        client(0).createRoom("ABCDEF", options);
        frames();
        for (int n = 1; n < clients_.size(); ++n) {
            client(n).joinRoom("ABCDEF");
            frames();
        }
    }

  private:
    // Declared first because the service and the clients are attached to it: members are destroyed
    // in reverse order, so the hub outlives both.
    InProcessHub hub_;
    Service service_;
    RecordedClients clients_;
    double now_ = 0.0;
};

}  // namespace jelly::server::testing
