// The lobby's cost inside the service, with no network: a room list (filtered, and unfiltered) and a random
// join that finds nothing, with 1,000 rooms that each show sixteen lobby-visible properties.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "server/scripted_transport.h"
#include "server/service.h"

namespace {

using namespace jelly::realtime;
using jelly::server::ConnectionId;
using jelly::server::Service;

using jelly::server::ScriptedTransport;

constexpr int kRooms = 1000;
constexpr int kLobbyKeys = 16;

// The service with kRooms rooms, each made by its own client; client 0 stays in the lobby.
struct Lobby {
    ScriptedTransport transport;
    Service service;
    double now = 0.0;

    Lobby() {
        service.addTransport(transport);
        for (ConnectionId c = 0; c <= kRooms; ++c) {
            transport.open(c);
            transport.message(c, connectRequest("1.1", "p" + std::to_string(c)));
        }
        transport.message(0, {MessageKind::JoinLobby, {std::string("customLobby")}});
        for (ConnectionId c = 1; c <= kRooms; ++c) {
            std::vector<std::string> keys;
            Properties properties;
            for (int k = 0; k < kLobbyKeys; ++k) {
                const std::string key = k < 4 ? "C" + std::to_string(k) : "key" + std::to_string(k);
                keys.push_back(key);
                properties[key] = k < 4 ? Value(static_cast<std::int32_t>(c % 3))
                                        : Value("value" + std::to_string(c) + "_" + std::to_string(k));
            }
            transport.message(c, {MessageKind::CreateRoom,
                                  {"ROOM" + std::to_string(c), std::int32_t{10}, true, true, false, true,
                                   keys, properties, std::string("customLobby")}});
            // Each creator's own requests are spread out as a real client's would be.
            step();
        }
    }
    // One service round a second later, so that no per-client budget is what the figures measure.
    void step() {
        now += 1.0;
        service.service(now);
    }
};

void roomList(benchmark::State& state, const std::string& filter) {
    Lobby lobby;
    lobby.transport.sentBytes = 0;
    for (auto _ : state) {
        lobby.transport.message(0, {MessageKind::GetRoomList, {std::string("customLobby"), filter}});
        lobby.step();
    }
    state.counters["rooms"] = static_cast<double>(lobby.service.roomCount());
    state.counters["bytesPerList"] = benchmark::Counter(static_cast<double>(lobby.transport.sentBytes),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_RoomListAll(benchmark::State& state) {
    roomList(state, "");
}
BENCHMARK(BM_RoomListAll)->Unit(benchmark::kMillisecond);

void BM_RoomListFiltered(benchmark::State& state) {
    roomList(state, "C0 = 1 AND C1 = 1 AND key7 LIKE 'value1%'");
}
BENCHMARK(BM_RoomListFiltered)->Unit(benchmark::kMillisecond);

void BM_JoinRandomNoMatch(benchmark::State& state) {
    Lobby lobby;
    Properties expected;
    for (int k = 0; k < 16; ++k) expected["key" + std::to_string(k)] = Value("absent");
    for (auto _ : state) {
        lobby.transport.message(
            0, {MessageKind::JoinRandomRoom, {std::string("customLobby"), expected, std::int32_t{0}}});
        lobby.step();
    }
}
BENCHMARK(BM_JoinRandomNoMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
