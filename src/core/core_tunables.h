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
    // Spawn slots the match manager chooses among (0 to 9; the search may reach 10).
    static constexpr int spawnSlotCount = 10;

    // First number of the start countdown.
    static constexpr int totalCounter = 3;
    // How long a countdown number shows, and how long its vanish clip plays before it goes (seconds).
    static constexpr double counterShow = 0.8;
    static constexpr double counterVanish = 0.2;
    // Pause after the role draw before the reveal starts, and between two reveal passes (seconds).
    static constexpr double drawSettle = 0.025;
    static constexpr double revealTick = 0.2;
    // How long a role that came after the versus animation shows its card before play begins (seconds).
    static constexpr double lateRoleShow = 1.0;
    // How long after the versus animation a client waits for a role before it plays the one its avatar
    // published (seconds).
    static constexpr double roleWaitLimit = 15.0;
    // How long into play the host tests the round's end after a player left during the reveal (seconds).
    static constexpr double leaverRetest = 3.0;
    // Length of the versus animation (seconds) and the times of its two swipe sounds.
    static constexpr double versusLength = 3.0;
    static constexpr double versusSwipe1 = 0.3;
    static constexpr double versusSwipe2 = 1.6;
    // First look and period of the connection watch while waiting (seconds).
    static constexpr double connectionWatch = 3.0;
    // First look of the waiting-room player counter (seconds); it then looks every frame.
    static constexpr double playersCounterFirst = 0.25;
    // Avatars needed before the host's start control is usable.
    static constexpr int minPlayers = 3;
    // Opacity of the start control's image (usable or not; the button's own state tells which).
    static constexpr float startControlAlpha = 0.65f;
    // Room size from which a detective may be drawn, and the room's player limit.
    static constexpr int detectiveFromPlayers = 6;
    static constexpr int maxRoomPlayers = 10;
    // Outer bound of the role draw (1 in 9 for the deserter and the detective, 1 in 3 for the innocents).
    static constexpr int rareRoleDraw = 9;
    static constexpr int innocentDraw = 3;
    // How long the appearance effect of a new avatar lives (seconds).
    static constexpr double appearEffectLife = 1.8;

    // How long the result screen shows before the host reloads the match (seconds).
    static constexpr double resultShow = 6.0;
    // Result screen slots: deserters and the other players.
    static constexpr int deserterSlots = 3;
    static constexpr int characterSlots = 9;
    // The passage scene: settling time before it shows its controls, the host's pause before loading the
    // match, and how often a non-host checks whether it has become the host (seconds).
    static constexpr double passageSettle = 1.5;
    static constexpr double passageHostDelay = 1.0;
    static constexpr double passageHostCheck = 0.75;
};

}  // namespace jelly::core
