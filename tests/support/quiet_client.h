#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/client.h"

namespace jelly::test {

// One client with its folders under `root` and nothing of its log echoed, for tests without a network.
std::unique_ptr<engine::Client> makeQuietClient(const std::filesystem::path& root,
                                                const std::string& name = "client");

}  // namespace jelly::test
