// The game's command line: `jelly play`, `jelly sim` and `jelly inventory`.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "appearance/inventory_tool.h"
#include "platform/engine/folders.h"

int main(int argc, char** argv) {
    CLI::App app{"Jelly: a top-down online social-deduction game for up to ten jelly players."};
    app.require_subcommand(1);

    auto* play = app.add_subcommand("play", "Open the game window.");
    auto* sim = app.add_subcommand("sim", "Play whole matches between bots with no window.");

    auto* inventory = app.add_subcommand("inventory", "Print the inventory file as JSON, or read it and save it back.");
    std::string file;
    bool resave = false;
    inventory->add_option("--file", file, "Inventory file to read (default: the game's own inv.dat)");
    inventory->add_flag("--resave", resave, "Load the file as the game does and save it back");

    CLI11_PARSE(app, argc, argv);

    if (play->parsed()) {
        std::cerr << "The game is not playable yet: the window client has not been built. "
                     "`make test` runs what exists so far.\n";
        return 1;
    }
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
