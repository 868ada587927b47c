// The game's command line: `jelly play`, `jelly sim` and `jelly inventory`.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/play_command.h"
#include "appearance/inventory_tool.h"
#include "platform/engine/folders.h"
#include "sim/sim_runner.h"

int main(int argc, char** argv) {
    CLI::App app{"Jelly: a top-down online social-deduction game for up to ten jelly players."};
    app.require_subcommand(1);

    auto* play = app.add_subcommand("play", "Open the game window.");
    jelly::app::PlayOptions po;
    play->add_option("--connect", po.connect, "Play on the server at HOST:PORT instead of in this process");
    play->add_option("--bots", po.bots, "Bots that join your room when the service runs here (0 to 9)")
        ->capture_default_str();
    play->add_option("--name", po.name, "Your nickname (kept for next time)");
    play->add_option("--lang", po.lang,
                     "Language for this run: en or es (the pause menu's choice is the one kept)");
    play->add_option("--log", po.log, "Write the match log to this file");
    play->add_option("--windowed", po.windowed, "Window size as WIDTHxHEIGHT");
    play->add_option("--screenshot", po.screenshot,
                     "Draw with no window and write a PNG after --frames frames");
    play->add_option("--frames", po.frames, "Frames to run before the screenshot")->capture_default_str();
    play->add_option("--seed", po.seed, "Seed of the random draws (default: a new one each run)");
    play->add_flag(
        "--autoplay", po.autoplay,
        "A bot plays your own client through a real round (a demo; with --screenshot, any moment of it)");
    play->footer(
        "Keys: WASD or the arrows walk, the mouse aims, E uses the task station you stand at, Space shoots\n"
        "(impostors, once the cooldown has run out), F3 shows frames per second. Screen buttons are clicked\n"
        "with the mouse; while a text field has the focus, keys type into it and Return or Escape ends it.\n"
        "CHAT (top right) opens the chat: type, then Return or SEND sends the line.");
    auto* sim = app.add_subcommand("sim", "Play whole matches between bots with no window.");
    jelly::sim::SimOptions so;
    sim->add_option("--players", so.players, "Bot players, 3 to 10 (1 to 10 with --join)")
        ->capture_default_str();
    sim->add_option("--rounds", so.rounds, "Rounds to play in the one room")->capture_default_str();
    sim->add_option("--seed", so.seed, "Seed of every random draw; the same seed plays the same match")
        ->capture_default_str();
    sim->add_option(
        "--set", so.settings,
        "A room setting KEY=VALUE that the host sets in the room info window, e.g. --set deserters=2");
    sim->add_option("--find", so.find, "How the other bots find the room: list or code")
        ->capture_default_str();
    sim->add_option("--map", so.mapFile, "Map file (default: the shipped map)");
    sim->add_option("--log", so.logFile, "Write the match log (JSON lines) to this file");
    sim->add_option("--connect", so.connect, "Play on the server at HOST:PORT instead of in this process");
    sim->add_option("--max-minutes", so.maxMinutes, "Game minutes a round may last before the run fails")
        ->capture_default_str();
    sim->add_option(
        "--leave", so.leave,
        "ACTOR@SECONDS: bot ACTOR (1 is the room's creator) leaves the match at that game second "
        "through the pause menu's confirmation (elsewhere by disconnecting) and stays out; may be "
        "repeated");
    sim->add_option(
        "--drop", so.drop,
        "ACTOR@SECONDS: bot ACTOR's connection is cut with no goodbye at that game second; may be "
        "repeated");
    sim->add_option("--join", so.join,
                    "Join the room with this code on --connect's server instead of creating one (needs "
                    "--expect)");
    sim->add_option("--expect", so.expect,
                    "Players the room holds over every process that shares it (default: --players)");
    sim->add_option("--chaos", so.chaos,
                    "DELAY_MS,JITTER_MS,LOSS for the service in this process, on every channel, e.g. "
                    "100,20,0.1 (100 ms plus or minus 20, 10 % of sends lost; reliable ones are sent again)");
    sim->add_flag("--customize", so.customize,
                  "Bots may open the customisation window in the waiting room and pick a free colour");
    sim->add_flag("--reconnect", so.reconnect,
                  "On a lost connection wait for the server, connect again and play on (default: report the "
                  "lost connection and exit with code 3)");

    auto* inventory =
        app.add_subcommand("inventory", "Print the inventory file as JSON, or read it and save it back.");
    std::string file;
    bool resave = false;
    inventory->add_option("--file", file, "Inventory file to read (default: the game's own inv.dat)");
    inventory->add_flag("--resave", resave, "Load the file as the game does and save it back");

    CLI11_PARSE(app, argc, argv);

    if (play->parsed()) return jelly::app::runPlay(po);
    if (sim->parsed()) return jelly::sim::runSim(so, std::cout, std::cerr);
    if (inventory->parsed()) {
        std::optional<std::filesystem::path> path;
        if (!file.empty()) path = file;
        return jelly::appearance::runInventoryTool(path, resave, jelly::engine::Folders::fromEnvironment(),
                                                   std::cout, std::cerr);
    }
    return 0;
}
