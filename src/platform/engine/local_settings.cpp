/*
 * Holds settings in three maps, one per type, and mirrors them to a JSON file. The constructor
 * loads the file once, reads are then answered from memory, and each setter rewrites the whole
 * file. Trouble with the file is logged rather than thrown: a failed load leaves the maps empty,
 * so getters return their fallbacks, and a failed save leaves the new value in memory.
 */
#include "platform/engine/local_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"

namespace jelly::engine {

LocalSettings::LocalSettings(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(&log) {
    load();
}

void LocalSettings::load() {
    std::error_code ec;
    // A missing file is normal, as on a first run, so nothing is logged.
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    if (!in.good() && !in.eof()) {
        log_->warning("Local settings file " + file_.string() + " could not be read; using defaults.");
        return;
    }
    try {
        auto j = nlohmann::json::parse(buf.str());
        // Filled apart from the members and moved in only after every entry has converted, so a
        // bad value in "strings" does not leave the ints half applied.
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
        for (auto& [k, v] : j.at("ints").items()) ints[k] = v.get<int>();
        for (auto& [k, v] : j.at("floats").items()) floats[k] = v.get<float>();
        for (auto& [k, v] : j.at("strings").items()) strings[k] = v.get<std::string>();
        ints_ = std::move(ints);
        floats_ = std::move(floats);
        strings_ = std::move(strings);
    } catch (const std::exception& e) {
        log_->warning("Local settings file " + file_.string() + " is damaged (" + e.what() +
                      "); using defaults. The file is kept until a setting is changed.");
    }
}

int LocalSettings::getInt(const std::string& key, int fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

float LocalSettings::getFloat(const std::string& key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

std::string LocalSettings::getString(const std::string& key, const std::string& fallback) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? fallback : it->second;
}

bool LocalSettings::hasKey(const std::string& key) const {
    return ints_.count(key) || floats_.count(key) || strings_.count(key);
}

void LocalSettings::setInt(const std::string& key, int value) {
    // Removes the key from all three maps, so it has one type at a time: after setInt and then
    // setFloat on one key, getInt returns its fallback.
    deleteKey(key);
    ints_[key] = value;
    save();
}

void LocalSettings::setFloat(const std::string& key, float value) {
    deleteKey(key);
    floats_[key] = value;
    save();
}

void LocalSettings::setString(const std::string& key, const std::string& value) {
    deleteKey(key);
    strings_[key] = value;
    save();
}

// Changes memory only; the file follows at the next save, which the setters make right after
// storing their value.
void LocalSettings::deleteKey(const std::string& key) {
    ints_.erase(key);
    floats_.erase(key);
    strings_.erase(key);
}

bool LocalSettings::save() {
    nlohmann::json j;
    // Empty maps are written as empty objects, which load relies on: at() throws when a section is
    // absent.
    j["ints"] = ints_;
    j["floats"] = floats_;
    j["strings"] = strings_;
    std::error_code ec;
    // The error code is not checked here because a folder that could not be made shows up when the
    // temporary file fails to open.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Written beside the real file and renamed over it, so a crash never leaves half a file.
    auto tmp = file_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2);
        out.flush();
        if (!out) {
            log_->error("Local settings could not be written to " + tmp.string() +
                        "; the change is kept in memory only.");
            return false;
        }
    }
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        log_->error("Local settings could not be saved as " + file_.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace jelly::engine
