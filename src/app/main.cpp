// The game's command line: `jelly play`, `jelly sim` and `jelly inventory`.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/play_command.h"
#include "appearance/inventory_tool.h"
#include "platform/engine/folders.h"

int main(int argc, char** argv) {
    CLI::App app{"Jelly: a top-down online social-deduction game for up to ten jelly players."};
    app.require_subcommand(1);

    auto* play = app.add_subcommand("play", "Open the game window.");
    jelly::app::PlayOptions po;
    play->add_option("--connect", po.connect, "Play on the server at HOST:PORT instead of in this process");
    play->add_option("--bots", po.bots, "Bots that join your room when the service runs here (0 to 9)")
        ->capture_default_str();
    play->add_option("--name", po.name, "Your nickname (kept for next time)");
    play->add_option("--lang", po.lang, "Language: en or es (kept for next time)");
    play->add_option("--log", po.log, "Write the match log to this file");
    play->add_option("--windowed", po.windowed, "Window size as WIDTHxHEIGHT");
    play->add_option("--screenshot", po.screenshot, "Draw with no window and write a PNG after --frames frames");
    play->add_option("--frames", po.frames, "Frames to run before the screenshot")->capture_default_str();
    play->add_option("--seed", po.seed, "Seed of the random draws")->capture_default_str();
    auto* sim = app.add_subcommand("sim", "Play whole matches between bots with no window.");

    auto* inventory = app.add_subcommand("inventory", "Print the inventory file as JSON, or read it and save it back.");
    std::string file;
    bool resave = false;
    inventory->add_option("--file", file, "Inventory file to read (default: the game's own inv.dat)");
    inventory->add_flag("--resave", resave, "Load the file as the game does and save it back");

    CLI11_PARSE(app, argc, argv);

    if (play->parsed()) return jelly::app::runPlay(po);
    if (sim->parsed()) {
        std::cerr << "Bot matches are not available yet: `jelly sim` has not been built.\n";
        return 1;
    }
    if (inventory->parsed()) {
        std::optional<std::filesystem::path> path;
        if (!file.empty()) path = file;
        return jelly::appearance::runInventoryTool(path, resave, jelly::engine::Folders::fromEnvironment(), std::cout,
                                                   std::cerr);
    }
    return 0;
}
