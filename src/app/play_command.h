#pragma once

#include <optional>
#include <string>

namespace jelly::app {

// What `jelly play` was asked for.
struct PlayOptions {
    std::string connect;     // HOST:PORT of a server; empty runs the service in this process
    int bots = 5;            // bots that join the player's room when the service runs here
    std::string name;        // the nickname to keep in the local settings; empty keeps the stored one
    std::string lang;        // "en" or "es"; empty keeps the stored choice
    std::string log;         // match log file
    std::string windowed;    // WxH
    std::string screenshot;  // PNG written after `frames` frames with no window
    int frames = 300;
    bool autoplay = false;  // a bot plays the person's own client (a demo; screenshots of real rounds)
    // The seed of every random draw; without one each run draws its own (room codes differ between players).
    std::optional<unsigned long long> seed;
};

// The seed a run uses: the one asked for, or a fresh one from the system.
unsigned long long playSeed(const PlayOptions& options);

// Runs the game for a person; returns the exit code.
int runPlay(const PlayOptions& options);

}  // namespace jelly::app
