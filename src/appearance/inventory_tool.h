#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/engine/folders.h"

namespace jelly::appearance {

// `jelly inventory [--file PATH] [--resave]`: prints the record as the file holds it (default: the game's own
// file in the data folder), and with resave loads it as the game does and saves it back. Returns the exit
// code; a missing or damaged file is reported on err, exits non-zero and is left as it was.
int runInventoryTool(const std::optional<std::filesystem::path>& file, bool resave,
                     const engine::Folders& folders, std::ostream& out, std::ostream& err);

}  // namespace jelly::appearance
