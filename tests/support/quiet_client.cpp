/*
 * Hands the caller sole ownership of a client whose configuration has a null echo and folders
 * derived from the given root.
 */
#include "quiet_client.h"

namespace jelly::test {

std::unique_ptr<engine::Client> makeQuietClient(const std::filesystem::path& root, const std::string& name) {
    engine::ClientConfig config;
    config.name = name;
    config.folders = engine::Folders::under(root);
    config.echo = nullptr;
    return std::make_unique<engine::Client>(config);
}

}  // namespace jelly::test
