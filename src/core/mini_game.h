#pragma once

#include <array>
#include <string_view>

namespace jelly::core {

// The task ids that are not catalogue tasks: repairs, the pre-round station and the security cameras.
struct SpecialTaskIds {
    static constexpr int ElectricityRepair = 9;
    static constexpr int TeleportRepair = 10;
    static constexpr int PreRound = 11;
    static constexpr int SecurityCameras = 12;
};

// Which draw a mini-game belongs to: the setting "normal" draws quick tasks, "complex" the others; repairs
// are never drawn, a sabotage opens them.
enum class MiniGameKind { quickTask, complexTask, repair };

// One mini-game as every part of the game knows it. The screen builder, the bots' solver and the looks are
// columns their own layers keep by this id (tasks, bots, render), each checked against this table.
struct MiniGame {
    int id;
    // The name of its task list entry, also the tag of its station groups.
    std::string_view name;
    // How many stations (steps) it has.
    int steps;
    MiniGameKind kind;
    // The template its screen is registered under and opened by.
    std::string_view screenTemplate;

    constexpr bool drawn() const { return kind != MiniGameKind::repair; }
    constexpr bool quick() const { return kind == MiniGameKind::quickTask; }
};

// Every mini-game: the eight tasks innocents draw from and the two repair points. Adding a mini-game is one
// row here plus its screen, solver and looks in their layers.
constexpr std::array<MiniGame, 10> kMiniGames = {{
    {1, "Ajustar", 3, MiniGameKind::quickTask, "Task_Ajustar"},
    {2, "Cables", 3, MiniGameKind::quickTask, "Task_Cables"},
    {3, "Inicializador", 1, MiniGameKind::complexTask, "Task_Inicializador"},
    {4, "password", 3, MiniGameKind::complexTask, "Task_password"},
    {5, "Coincidencias", 3, MiniGameKind::quickTask, "Task_Coincidencias"},
    {6, "Estabilizador", 4, MiniGameKind::complexTask, "Task_Estabilizador"},
    {7, "Lab", 3, MiniGameKind::quickTask, "Task_Lab"},
    {8, "Oxigeno", 3, MiniGameKind::quickTask, "Task_Oxigeno"},
    {SpecialTaskIds::ElectricityRepair, "Fusibles", 1, MiniGameKind::repair, "Task_Fusibles"},
    {SpecialTaskIds::TeleportRepair, "tptask", 1, MiniGameKind::repair, "Task_tptask"},
}};

// A station with a screen but nothing to play (the pre-round station, the security cameras).
struct PlainStation {
    int id;
    std::string_view screenTemplate;
};
constexpr std::array<PlainStation, 2> kPlainStations = {{
    {SpecialTaskIds::PreRound, "Task_PreRound"},
    {SpecialTaskIds::SecurityCameras, "Task_Cameras"},
}};

// The mini-game with that id; nullptr when there is none.
constexpr const MiniGame* findMiniGame(int id) {
    for (const auto& m : kMiniGames)
        if (m.id == id) return &m;
    return nullptr;
}

// The screen template of any station's task id, mini-game or plain; empty when none.
constexpr std::string_view screenTemplateOf(int id) {
    if (const auto* m = findMiniGame(id)) return m->screenTemplate;
    for (const auto& p : kPlainStations)
        if (p.id == id) return p.screenTemplate;
    return {};
}

// The screen templates of every task id from 1 up, entry k - 1 for id k, as the match's data holds them;
// the ids must run from 1 without a gap, which the compiler checks here.
constexpr auto kScreenTemplatesById = [] {
    std::array<std::string_view, kMiniGames.size() + kPlainStations.size()> names{};
    for (size_t k = 0; k < names.size(); ++k) names[k] = screenTemplateOf(static_cast<int>(k) + 1);
    return names;
}();
static_assert(
    [] {
        for (auto n : kScreenTemplatesById)
            if (n.empty()) return false;
        return true;
    }(),
    "the mini-game and plain station ids must run from 1 without a gap");
static_assert(
    [] {
        for (size_t a = 0; a < kMiniGames.size(); ++a)
            for (size_t b = a + 1; b < kMiniGames.size(); ++b)
                if (kMiniGames[a].id == kMiniGames[b].id || kMiniGames[a].name == kMiniGames[b].name ||
                    kMiniGames[a].screenTemplate == kMiniGames[b].screenTemplate)
                    return false;
        return true;
    }(),
    "two mini-games share an id, a name or a screen template");

}  // namespace jelly::core
