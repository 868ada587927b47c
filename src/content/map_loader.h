#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/map_data.h"

namespace jelly::content {

// A map, or the one message that says which file, which entry and what is wrong.
struct MapLoadResult {
    std::optional<MapData> map;
    std::string error;
    bool ok() const { return map.has_value(); }
};

// Reads and checks map files; a broken file gives an error, never a half-read map.
class MapLoader {
  public:
    // Reads the file at path; the error names the file by its file name.
    static MapLoadResult loadFile(const std::filesystem::path& path);
    // Reads map text; fileName is the name the error gives.
    static MapLoadResult parse(const std::string& text, const std::string& fileName);
};

}  // namespace jelly::content
