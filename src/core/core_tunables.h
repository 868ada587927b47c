#pragma once

namespace jelly::core {

// Scene values of the match core: name, value and meaning in one place.
struct CoreTunables {
    // Seconds between two ticks of the call cooldown.
    static constexpr double callCooldownTick = 1.0;
    // Call cooldown at program start, until a round sets it (seconds).
    static constexpr int initialCallCooldown = 20;
    // Teleport alarm seconds at program start, until a sabotage sets it.
    static constexpr int initialTeleportAlarm = 30;
    // Seconds between two steps of the hack-point income.
    static constexpr double incomeTick = 1.0;
    // Counted playing seconds after which the first and the second income point are paid.
    static constexpr int incomeFirstAfter = 60;
    static constexpr int incomeSecondAfter = 180;
    // How long a dying avatar's look plays its vanish clip before it is hidden (seconds).
    static constexpr double vanishLookDelay = 0.4;
    // Number of spawn points under "Spawner"; the match manager uses the first ten.
    static constexpr int spawnPointCount = 12;
};

}  // namespace jelly::core
