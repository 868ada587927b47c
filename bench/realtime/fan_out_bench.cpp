#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/realtime/realtime_client.h"
#include "server/in_process_hub.h"
#include "server/service.h"

namespace {

using namespace jelly::realtime;

struct Counter : RealtimeListener {
    std::int64_t events = 0;
    void onEvent(std::uint8_t, const ValueArray&, std::int32_t) override { ++events; }
};

// Ten clients in one room each raise one broadcast event per frame; every event is encoded by its sender,
// decoded and re-encoded once by the service, and decoded by each of the nine receivers.
void BM_BroadcastFanOutTenPlayers(benchmark::State& state) {
    jelly::server::InProcessHub hub;
    jelly::server::Service service;
    service.addTransport(hub);
    std::vector<std::unique_ptr<RealtimeClient>> clients;
    Counter counter;
    double now = 0.0;
    const auto frame = [&] {
        now += 1.0 / 60.0;
        service.service(now);
        for (auto& c : clients) c->service(now);
    };
    for (int n = 0; n < 10; ++n) {
        clients.push_back(std::make_unique<RealtimeClient>(hub));
        clients.back()->addListener(counter);
        clients.back()->connect("1.1", "p");
    }
    frame();
    clients[0]->createRoom("BENCH", RoomOptions{});
    frame();
    for (std::size_t n = 1; n < 10; ++n) clients[n]->joinRoom("BENCH");
    frame();
    frame();
    const ValueArray payload{Value(std::int32_t{3}), Value(std::int32_t{1017}), Value(1.5f), Value(true)};
    counter.events = 0;
    for (auto _ : state) {
        for (auto& c : clients) c->raiseEvent(11, payload);
        frame();
    }
    state.counters["delivered_per_s"] =
        benchmark::Counter(static_cast<double>(counter.events), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(counter.events);
}
BENCHMARK(BM_BroadcastFanOutTenPlayers);

}  // namespace

BENCHMARK_MAIN();
