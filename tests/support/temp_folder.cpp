#include "temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace jelly::test {

namespace {

// The running test's suite and name, with the characters a file name cannot hold replaced.
std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "outside-a-test";
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return name;
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix) {
    // mkdtemp makes the folder atomically under a name nobody else holds.
    std::string pattern =
        (std::filesystem::temp_directory_path() / (prefix + "-" + testName() + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("could not make a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace jelly::test
