#pragma once

#include <filesystem>
#include <string>

namespace jelly::engine {
class Client;
}

namespace jelly::content {

// Where the game's files are: $JELLY_ASSETS_DIR when set, else the assets folder of the source tree it was
// built from.
std::filesystem::path assetsDir();

// Gives a player program the whole game: the logo, lobby, match and passage scenes with their templates.
// Returns an empty string, or what is wrong (a broken map file) — then the client has no match scene.
std::string installGame(engine::Client& client, const std::filesystem::path& assets = assetsDir());

}  // namespace jelly::content
