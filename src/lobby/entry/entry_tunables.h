#pragma once

namespace jelly::lobby {

// Timing and versions of the lobby's connection and screens: name, value and meaning in one place.
struct EntryTunables {
    // After the first (UDP) attempt, how long to wait before trying TCP once.
    static constexpr double udpAttemptSeconds = 4.0;
    // After the TCP attempt, how long to wait before telling the player that the servers cannot be reached.
    static constexpr double tcpAttemptSeconds = 3.0;
    // A lost connection is retried after this delay (a retry "not at once").
    static constexpr double retryDelaySeconds = 2.0;
    // On one phone platform the loading screen closes this long after the lobby starts, connected or not.
    static constexpr double closeLoadingSeconds = 1.5;
    // Whether this platform closes the loading screen early (a desktop does not; it waits for the lobby).
    static constexpr bool closesLoadingEarly = false;
    // The version every connection is made with; rooms are shared only between equal versions, so retries use
    // the same one as the first attempt.
    static constexpr const char* appVersion = "1.1";
    // The nickname used while the local setting "Name" holds nothing.
    static constexpr const char* defaultNickname = "Default";
    // Length of a generated room code and the letters it is drawn from.
    static constexpr int roomCodeLength = 6;
    // Times a create is tried again under a new code when the drawn one is taken.
    static constexpr int createRetriesOnCodeClash = 3;
    static constexpr const char* roomCodeLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // A typed code must be longer than this (in characters) before it can be sent.
    static constexpr int shortestRejectedCodeLength = 5;
    // Opacity of the join button's image while it can and cannot be pressed.
    static constexpr float joinButtonOpacityOn = 0.7f;
    static constexpr float joinButtonOpacityOff = 0.35f;
    // Length of the logo clip, and of the loading screen's closing clip.
    static constexpr double logoClipSeconds = 2.5;
    static constexpr double loadingCloseClipSeconds = 0.5;
};

}  // namespace jelly::lobby
