#pragma once

#include <array>
#include <string_view>

#include "core/mini_game.h"

namespace jelly::core {

// One catalogue task: a mini-game innocents may be given.
using CatalogueTask = MiniGame;

// The tasks innocents draw from: the drawn rows of the mini-game table, in id order.
constexpr auto kTaskCatalogue = [] {
    constexpr size_t count = [] {
        size_t n = 0;
        for (const auto& m : kMiniGames)
            if (m.drawn()) ++n;
        return n;
    }();
    std::array<CatalogueTask, count> tasks{};
    size_t n = 0;
    for (const auto& m : kMiniGames)
        if (m.drawn()) tasks[n++] = m;
    return tasks;
}();

// The catalogue entry with that name; nullptr when there is none.
constexpr const CatalogueTask* findCatalogueTask(std::string_view name) {
    for (const auto& t : kTaskCatalogue)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace jelly::core
