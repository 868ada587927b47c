#pragma once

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
    unsigned long long seed = 1;
};

// Runs the game for a person; returns the exit code.
int runPlay(const PlayOptions& options);

}  // namespace jelly::app
