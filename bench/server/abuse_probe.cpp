// jelly-abuse-probe: the attacks of one client on the service, each for a few seconds against a server on
// 127.0.0.1 (in a child process of its own), with an honest pair connecting, making a room and echoing an
// event while the attack runs. Prints, per attack, the server's resident memory before, at its peak and after
// the attacker has gone, the honest pair's connect-and-echo time, and what the attacker was told.

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/forked_server.h"
#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "platform/realtime/net/net_connector.h"
#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/net/socket_handle.h"
#include "platform/realtime/realtime_client.h"

namespace {

using namespace jelly::realtime;
using jelly::bench::ForkedServer;
using jelly::realtime::net::SocketHandle;

// Uses the steady clock, so a change of the system time cannot bend a deadline or a measured
// duration.
double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A client that sends whatever it is told to, and counts what comes back.
struct RawClient {
    std::unique_ptr<Transport> transport;
    // A subset of answers: a refusal raises both counters.
    int refused = 0;
    int answers = 0;
    bool joined = false;
    std::int32_t actor = 0;
    DisconnectCause cause = DisconnectCause::None;

    // Drops the message silently when there is no transport or it has closed, so an attack can
    // keep ticking after the server has cut the client off.
    void send(const Message& m) {
        if (transport && transport->isOpen()) transport->send(encodeShared(m), Channel::Reliable);
    }
    // Sends what is queued, then drains everything that has arrived. A disconnect is recorded as
    // the cause and draining goes on; bytes that do not decode are skipped and counted nowhere.
    void pump(double now) {
        if (!transport) return;
        transport->flush();
        Incoming in;
        while (transport->receive(now, in)) {
            if (in.type == Incoming::Type::Disconnected) {
                cause = in.cause;
                continue;
            }
            Message m;
            std::string error;
            if (!decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToClient, m, error)) continue;
            ++answers;
            if (m.kind == MessageKind::JoinedRoom) {
                joined = true;
                // Kept because the property attacks must name their own actor in each
                // SetPlayerProperties message.
                actor = m.i(2);
            }
            if (m.kind == MessageKind::RequestRefused || m.kind == MessageKind::CreateRoomFailed ||
                m.kind == MessageKind::JoinRoomFailed || m.kind == MessageKind::JoinRandomFailed)
                ++refused;
        }
    }
};

struct EchoListener : RealtimeListener {
    bool echoed = false;
    void onEvent(std::uint8_t, const ValueArray&, std::int32_t) override { echoed = true; }
};

// Two honest clients: connect, make a room, join it and echo an event; the time it all took.
class HonestPair {
  public:
    // Starts both connections at once and then the clock, so the measured time includes
    // connecting. The round number keeps room names apart between pairs, as in HONEST0 and
    // HONEST1. Only the second client has the listener, since it is the one that receives the
    // event.
    HonestPair(Connector& connector, int round)
        : a_(connector), b_(connector), room_("HONEST" + std::to_string(round)) {
        b_.addListener(listener_);
        a_.connect("1.1", "honestA", Protocol::Udp);
        b_.connect("1.1", "honestB", Protocol::Udp);
        start_ = seconds();
    }
    // Advances the pair; true once done.
    bool tick(double now) {
        // Both clients are serviced before the phase is tested, so the tests below see the state
        // this tick has just brought in.
        a_.service(now);
        b_.service(now);
        if (done_ >= 0.0) return true;
        // Each phase waits for one condition, issues one request and moves on, so no request is
        // repeated however often tick runs. At most one phase is passed per tick.
        if (phase_ == 0 && a_.isConnected() && b_.isConnected()) {
            RoomOptions o;
            o.maxPlayers = 10;
            a_.createRoom(room_, o);
            phase_ = 1;
        } else if (phase_ == 1 && a_.inRoom()) {
            b_.joinRoom(room_);
            // Waits for both views: the second client must be in the room and the first must
            // already count two players, so the event is raised with its receiver present.
            phase_ = 2;
        } else if (phase_ == 2 && b_.inRoom() && a_.room()->playerCount() == 2) {
            a_.raiseEvent(1, {Value(1)});
            phase_ = 3;
        } else if (phase_ == 3 && listener_.echoed) {
            done_ = seconds() - start_;
        }
        return done_ >= 0.0;
    }
    double took() const { return done_; }

  private:
    RealtimeClient a_;
    RealtimeClient b_;
    EchoListener listener_;
    std::string room_;
    int phase_ = 0;
    double start_ = 0.0;
    // Negative means unfinished. took() hands this out as it is, so a pair that never completes is
    // printed as -1.000.
    double done_ = -1.0;
};

struct Attack {
    const char* name;
    // Sets the attacker up (connected, maybe in a room); then called every millisecond or so while it runs.
    std::function<void(std::vector<RawClient>&, Connector&)> setUp;
    // Receives the seconds since the timed loop began, not since setUp, which may itself take a
    // while.
    std::function<void(std::vector<RawClient>&, double elapsed)> tick;
};

RawClient connectRaw(Connector& connector, const std::string& nickname) {
    RawClient c;
    c.transport = connector.open(Protocol::Udp);
    c.send(connectRequest("1.1", nickname));
    return c;
}

// Returns on success and on timeout alike without saying which, so callers carry on either way.
// Every client is pumped, not just the awaited one, to keep the connections made earlier serviced.
void waitUntil(std::vector<RawClient>& clients, const std::function<bool()>& done, double limit = 5.0) {
    const double end = seconds() + limit;
    while (!done() && seconds() < end) {
        for (auto& c : clients) c.pump(seconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void intoRoom(std::vector<RawClient>& clients, std::size_t n, const std::string& room,
              Properties lobby = {}) {
    // The key list is derived from the lobby properties, so each property passed in is also named
    // as a lobby key: passing nameRoom gives the list {nameRoom}.
    std::vector<std::string> keys;
    for (const auto& [k, v] : lobby) keys.push_back(k);
    clients[n].send(
        {MessageKind::CreateRoom,
         {room, std::int32_t{10}, true, true, false, true, keys, lobby, std::string("customLobby")}});
    waitUntil(clients, [&] { return clients[n].joined; });
}

// Sends `perSecond` messages a second made by `make`, spread over the run.
struct Pace {
    double perSecond;
    int sent = 0;
    // Works from the running total rather than from the time since the last call, so rounding does
    // not build up. At 60 a second and 0.5 s the target is 30; with 28 already counted it returns
    // 2. The count moves on at once, so the caller has to send all n.
    int due(double elapsed) {
        const int target = static_cast<int>(elapsed * perSecond);
        const int n = target - sent;
        sent = target;
        return n;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double attackSeconds = argc > 1 ? std::atof(argv[1]) : 6.0;
    jelly::server::net::NetServerOptions options;
    options.bind = "127.0.0.1";
    options.port = 0;
    ForkedServer server(options, -1);
    if (!server.ok()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    jelly::realtime::net::NetConnector connector("127.0.0.1", server.port());

    // Each attack keeps inside the message rate (120 a second) unless it is about the rate.
    auto pace = std::make_shared<Pace>(Pace{60.0});
    std::vector<Attack> attacks;
    attacks.push_back({"player properties: nil arrays and new keys",
                       [&](std::vector<RawClient>& c, Connector& k) {
                           c.push_back(connectRaw(k, "attacker"));
                           intoRoom(c, 0, "ATTACK1");
                           *pace = Pace{60.0};
                       },
                       [&](std::vector<RawClient>& c, double t) {
                           for (int n = pace->due(t); n > 0; --n) {
                               Properties p;
                               p["k" + std::to_string(pace->sent) + "_" + std::to_string(n)] =
                                   Value(ValueArray(4000));
                               for (int k = 0; k < 60; ++k)
                                   p["s" + std::to_string(pace->sent * 100 + k)] = Value(k);
                               c[0].send({MessageKind::SetPlayerProperties, {c[0].actor, p}});
                           }
                       }});
    attacks.push_back({"4,200 small properties (an unjoinable room)",
                       [&](std::vector<RawClient>& c, Connector& k) {
                           c.push_back(connectRaw(k, "attacker"));
                           intoRoom(c, 0, "ATTACK2");
                           *pace = Pace{10.0};
                       },
                       [&](std::vector<RawClient>& c, double t) {
                           for (int n = pace->due(t); n > 0; --n) {
                               Properties p;
                               for (int k = 0; k < 4095; ++k) p["p" + std::to_string(k)] = Value(k);
                               c[0].send({MessageKind::SetPlayerProperties, {c[0].actor, p}});
                           }
                       }});
    attacks.push_back({"kept calls of 4 KB",
                       [&](std::vector<RawClient>& c, Connector& k) {
                           c.push_back(connectRaw(k, "attacker"));
                           intoRoom(c, 0, "ATTACK3");
                           *pace = Pace{60.0};
                       },
                       [&](std::vector<RawClient>& c, double t) {
                           for (int n = pace->due(t); n > 0; --n) {
                               c[0].send({MessageKind::CallMethod,
                                          {std::int32_t{1}, std::string("Grow"), std::int32_t{1},
                                           ValueArray{Value(std::string(4000, 'x'))}}});
                           }
                       }});
    attacks.push_back(
        {"room lists with a 1,000-character instr filter over 20 rooms",
         [&](std::vector<RawClient>& c, Connector& k) {
             for (int r = 0; r < 20; ++r) {
                 c.push_back(connectRaw(k, "room" + std::to_string(r)));
                 intoRoom(c, c.size() - 1, "LONG" + std::to_string(r),
                          {{"nameRoom", Value(std::string(250, 'a'))}});
             }
             c.push_back(connectRaw(k, "attacker"));
             c.back().send({MessageKind::JoinLobby, {std::string("customLobby")}});
             *pace = Pace{60.0};
         },
         [&](std::vector<RawClient>& c, double t) {
             std::string filter = "1";
             while (filter.size() < 990) filter += " AND instr(nameRoom,'b')=0";
             for (int n = pace->due(t); n > 0; --n)
                 c.back().send({MessageKind::GetRoomList, {std::string("customLobby"), filter}});
         }});
    attacks.push_back({"reliable flood at 600 messages a second",
                       [&](std::vector<RawClient>& c, Connector& k) {
                           c.push_back(connectRaw(k, "attacker"));
                           waitUntil(c, [&] { return c[0].answers > 0; });
                           *pace = Pace{600.0};
                       },
                       [&](std::vector<RawClient>& c, double t) {
                           for (int n = pace->due(t); n > 0; --n)
                               c[0].send({MessageKind::SetNickname, {std::string("again")}});
                       }});

    std::printf("%-62s %8s %8s %8s %9s  %s\n", "attack", "rss0MiB", "peakMiB", "afterMiB", "honest_s",
                "attacker");
    int round = 0;
    for (auto& attack : attacks) {
        const double before = server.residentMiB();
        std::vector<RawClient> clients;
        attack.setUp(clients, connector);
        double peak = before;
        const double start = seconds();
        std::unique_ptr<HonestPair> honest;
        double honestTook = -1.0;
        while (seconds() - start < attackSeconds) {
            const double now = seconds();
            attack.tick(clients, now - start);
            for (auto& c : clients) c.pump(now);
            if (!honest && now - start > attackSeconds / 3)
                honest = std::make_unique<HonestPair>(connector, round);
            if (honest && honestTook < 0.0 && honest->tick(now)) honestTook = honest->took();
            peak = std::max(peak, server.residentMiB());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        RawClient& attacker = attack.name[0] == 'r' && attack.name[1] == 'o' ? clients.back() : clients[0];
        const int refused = attacker.refused;
        const DisconnectCause cause = attacker.cause;
        clients.clear();
        honest.reset();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        char what[160];
        std::snprintf(what, sizeof what, "refused %d times, %s", refused,
                      cause == DisconnectCause::None
                          ? "still connected"
                          : ("disconnected: " + std::string(disconnectCauseName(cause))).c_str());
        std::printf("%-62s %8.1f %8.1f %8.1f %9.3f  %s\n", attack.name, before, peak, server.residentMiB(),
                    honestTook, what);
        std::fflush(stdout);
        ++round;
    }

    // Connections from one address (127.0.0.2), each sending a Connect then one byte of an unfinished frame.
    {
        const double before = server.residentMiB();
        std::vector<SocketHandle> sockets;
        int accepted = 0;
        Bytes bytes;
        const Bytes connect = encodeMessage(connectRequest("1.1", "slow"));
        jelly::realtime::net::appendFrame(bytes, jelly::realtime::net::FrameKind::Message, connect.data(),
                                          connect.size());
        bytes.push_back(0);
        for (int n = 0; n < 300; ++n) {
            SocketHandle s(::socket(AF_INET, SOCK_STREAM, 0));
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, "127.0.0.2", &local.sin_addr);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(server.port());
            ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
            if (::bind(s.get(), reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
                ::connect(s.get(), reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
                continue;
            [[maybe_unused]] const ssize_t sent = ::send(s.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
            sockets.push_back(std::move(s));
        }
        HonestPair honest(connector, 99);
        const double start = seconds();
        double honestTook = -1.0;
        while (seconds() - start < 10.0 && honestTook < 0.0) {
            if (honest.tick(seconds())) honestTook = honest.took();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // What is still open after the frame timeout: a socket the server closed reads end-of-stream.
        std::this_thread::sleep_for(std::chrono::seconds(7));
        int open = 0;
        for (auto& s : sockets) {
            std::uint8_t sink[256];
            bool closed = false;
            for (;;) {
                const ssize_t got = ::recv(s.get(), sink, sizeof sink, MSG_DONTWAIT);
                if (got > 0) continue;
                // End of stream, or a reset: a connection closed with its input unread.
                closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
            if (!closed) ++open;
            accepted += 1;
        }
        std::printf("%-62s %8.1f %8s %8.1f %9.3f  %d sockets, %d still open after 7 s\n",
                    "300 TCP connections from one address, unfinished frames", before, "-",
                    server.residentMiB(), honestTook, accepted, open);
    }

    // ENet handshakes from one address (127.0.0.2) that are never finished: the attacker sends a connect for
    // every peer slot the server has and never reads the answers.
    {
        const double before = server.residentMiB();
        const bool enetReady = enet_initialize() == 0;
        ENetAddress local{};
        enet_address_set_host_ip(&local, "127.0.0.2");
        ENetHost* attacker =
            enetReady ? enet_host_create(&local, ENET_PROTOCOL_MAXIMUM_PEER_ID, 2, 0, 0) : nullptr;
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = server.port();
        int begun = 0;
        if (attacker != nullptr) {
            for (std::size_t n = 0; n < attacker->peerCount; ++n) {
                if (enet_host_connect(attacker, &to, 2, 0) != nullptr) ++begun;
                if (n % 256 == 0) enet_host_flush(attacker);
            }
            enet_host_flush(attacker);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        HonestPair honest(connector, 100);
        const double start = seconds();
        double honestTook = -1.0;
        while (seconds() - start < 10.0 && honestTook < 0.0) {
            if (honest.tick(seconds())) honestTook = honest.took();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::printf("%-62s %8.1f %8s %8.1f %9.3f  %d handshakes begun, never finished\n",
                    "ENet handshakes from one address, never finished", before, "-", server.residentMiB(),
                    honestTook, begun);
        if (attacker != nullptr) enet_host_destroy(attacker);
        if (enetReady) enet_deinitialize();
    }
    return 0;
}
