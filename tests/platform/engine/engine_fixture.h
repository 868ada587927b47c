#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/client.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"

namespace jelly::engine::test {

// A client with its own temporary folders and an empty scene loaded.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = jelly::test::makeQuietClient(root_);
        client_->registerScene(0, "Empty", [](Scene&) {});
        client_->loadScene(0);
    }
    void TearDown() override { client_.reset(); }
    Scene& scene() { return client_->scene(); }
    jelly::test::TempFolder root_{"jelly-engine"};
    // Declared before the client so that components writing here during teardown still find it.
    std::vector<std::string> journal;
    std::unique_ptr<Client> client_;
};

}  // namespace jelly::engine::test
