#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/client.h"

namespace jelly::engine::test {

// A client with its own temporary folders and an empty scene loaded.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("jelly-engine-test-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        ClientConfig cfg;
        cfg.folders = Folders::under(root_);
        cfg.echo = nullptr;
        client_ = std::make_unique<Client>(cfg);
        client_->registerScene(0, "Empty", [](Scene&) {});
        client_->loadScene(0);
    }
    void TearDown() override {
        client_.reset();
        std::filesystem::remove_all(root_);
    }
    Scene& scene() { return client_->scene(); }
    std::filesystem::path root_;
    // Declared before the client so that components writing here during teardown still find it.
    std::vector<std::string> journal;
    std::unique_ptr<Client> client_;
};

}  // namespace jelly::engine::test
