#pragma once

#include <string_view>

namespace jelly::tasks {

// Names of the repair mini-games' parts, clips and sounds that their code, their screens and the bots share.
struct RepairNames {
    static constexpr std::string_view fusePrefix = "Fusil";  // "Fusil1" .. "Fusil3"
    static constexpr std::string_view goodFuse = "GoodFusil";
    static constexpr std::string_view dirtPrefix = "Mugre";  // "Mugre1" .. "Mugre10"
    static constexpr std::string_view fingerHint = "Dedo";
    static constexpr std::string_view wipeClip = "Mugre_Wipe";
    static constexpr std::string_view cleanComplete = "cleanComplete";
    // Sounds.
    static constexpr std::string_view put = "repair_put";
    static constexpr std::string_view swipe = "repair_swipe";
    static constexpr std::string_view takeFuse = "fuse_take";
    static constexpr std::string_view clean = "dirt_clean";
    static constexpr std::string_view open = "task_open";
};

}  // namespace jelly::tasks
