/*
 * Works out a client's config and data folders by trying its own variable, then the XDG one, then
 * the home folder, then the system's temporary folder; paths are only composed, and no folder is
 * created.
 */
#include "platform/engine/folders.h"

#include <cstdlib>

namespace jelly::engine {

namespace {
std::filesystem::path envPath(const char* name) {
    const char* v = std::getenv(name);
    // Unset and empty variables both give an empty path, the callers' cue to fall back.
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path xdg(const char* var, const char* fallbackUnderHome) {
    auto p = envPath(var);
    if (!p.empty()) return p / "jelly";
    auto home = envPath("HOME");
    if (home.empty()) home = std::filesystem::temp_directory_path();
    return home / fallbackUnderHome / "jelly";
}
}  // namespace

Folders Folders::fromEnvironment() {
    Folders f;
    f.config = envPath("JELLY_CONFIG_DIR");
    if (f.config.empty()) f.config = xdg("XDG_CONFIG_HOME", ".config");
    f.data = envPath("JELLY_DATA_DIR");
    if (f.data.empty()) f.data = xdg("XDG_DATA_HOME", ".local/share");
    return f;
}

Folders Folders::under(const std::filesystem::path& root) {
    return Folders{root / "config", root / "data"};
}

}  // namespace jelly::engine
