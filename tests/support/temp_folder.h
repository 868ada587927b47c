#pragma once

#include <filesystem>
#include <string>

namespace jelly::test {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when the
// object goes. The name joins a prefix, the running test's name and a unique suffix, so tests that run at the
// same time (or the same test run twice) never share one.
class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "jelly");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    // A path inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace jelly::test
