#pragma once

#include <filesystem>
#include <string>

namespace jelly::engine {

// Where a client keeps its local settings and its persistent data.
struct Folders {
    std::filesystem::path config;  // local settings live here
    std::filesystem::path data;    // the persistent data folder (the inventory file, ...)

    // The user's folders: $JELLY_CONFIG_DIR / $JELLY_DATA_DIR when set, else the XDG folders under "jelly".
    static Folders fromEnvironment();
    // Both folders under one root, for tests and for several clients in one process.
    static Folders under(const std::filesystem::path& root);
};

}  // namespace jelly::engine
