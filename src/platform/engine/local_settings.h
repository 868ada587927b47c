#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace jelly::engine {

class Log;

// Per-device key/value settings (int, float, string), kept in a JSON file written atomically.
class LocalSettings {
  public:
    // Reads the file if there is one; a damaged file gives defaults and one log line, and stays until a
    // write.
    LocalSettings(std::filesystem::path file, Log& log);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool hasKey(const std::string& key) const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    // Writes the file now (setters also write).
    bool save();
    const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    std::filesystem::path file_;
    Log* log_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> strings_;
};

}  // namespace jelly::engine
