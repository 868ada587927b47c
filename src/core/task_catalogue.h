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

// One catalogue task: its id, its name (also the tag of its station groups), its station count and list.
struct CatalogueTask {
    int id;
    std::string_view name;
    int steps;
    bool quick;  // drawn by the setting "normal" when true, by "complex" otherwise
};

// The eight tasks innocents draw from.
constexpr std::array<CatalogueTask, 8> kTaskCatalogue = {{
    {1, "Ajustar", 3, true},
    {2, "Cables", 3, true},
    {3, "Inicializador", 1, false},
    {4, "password", 3, false},
    {5, "Coincidencias", 3, true},
    {6, "Estabilizador", 4, false},
    {7, "Lab", 3, true},
    {8, "Oxigeno", 3, true},
}};

// The catalogue entry with that name; nullptr when there is none.
constexpr const CatalogueTask* findCatalogueTask(std::string_view name) {
    for (const auto& t : kTaskCatalogue)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace jelly::core
