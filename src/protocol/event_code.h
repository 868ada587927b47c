#pragma once

#include <cstdint>

namespace jelly::protocol {

// The one-byte codes of the match's broadcast events. Codes 1 and 4 belong to other constants and never
// travel; RELOAD and COMPLETE_TPS share 26 and a receiver takes 26 as RELOAD.
struct BYTES {
    static constexpr std::uint8_t STARTING = 0;
    static constexpr std::uint8_t SHOOT = 2;
    static constexpr std::uint8_t COLOR = 3;
    static constexpr std::uint8_t SET_ROLE = 5;
    static constexpr std::uint8_t SOSPECHA = 6;
    static constexpr std::uint8_t SEND_VOTE = 7;
    static constexpr std::uint8_t END_VOTE = 8;
    static constexpr std::uint8_t ROUND_WIN = 9;
    static constexpr std::uint8_t ROUND_LOSE = 10;
    static constexpr std::uint8_t GET_TASKS = 11;
    static constexpr std::uint8_t GET_TASK_COMPLETE = 12;
    static constexpr std::uint8_t RELOAD_SCENE = 13;
    static constexpr std::uint8_t REPORT_BODY = 14;
    static constexpr std::uint8_t TP_ENEMY = 15;
    static constexpr std::uint8_t TP_ENEMY_GET_BACK = 16;
    static constexpr std::uint8_t OPEN_SECRET_DOOR = 17;
    static constexpr std::uint8_t CLOSE_DOOR = 18;
    static constexpr std::uint8_t HACK_ELECTRICITY = 19;
    static constexpr std::uint8_t HACK_TP = 20;
    static constexpr std::uint8_t FIX_ELECTRICITY = 21;
    static constexpr std::uint8_t FIX_TP = 22;
    static constexpr std::uint8_t TP_DEAD = 23;
    static constexpr std::uint8_t IS_DES = 24;
    static constexpr std::uint8_t IS_INO = 25;
    static constexpr std::uint8_t RELOAD = 26;
    static constexpr std::uint8_t COMPLETE_TPS = 26;
    static constexpr std::uint8_t RESETSTART = 27;
    static constexpr std::uint8_t KILL_ENEMY = 28;
};

}  // namespace jelly::protocol
