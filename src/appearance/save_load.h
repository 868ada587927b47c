#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "appearance/game.h"
#include "appearance/net_date_time.h"
#include "platform/engine/log.h"

namespace jelly::appearance {

// Keeps one client's inventory record in memory and in its file in the data folder.
class SaveLoad {
  public:
    // Gives the moment a fresh record is made at; the wall clock in play, a fixed moment in tests.
    using Clock = std::function<NetDateTime()>;

    static constexpr const char* kFileName = "inv.dat";

    // A fresh record in memory; nothing is read until Load.
    SaveLoad(engine::Log& log, std::filesystem::path dataFolder, Clock clock = &NetDateTime::now);
    // As above, for a file of another name in that folder.
    SaveLoad(engine::Log& log, std::filesystem::path dataFolder, std::string fileName, Clock clock);

    // Writes the record to the file; on failure logs the reason, keeps the old file and returns false.
    bool Save();
    // Replaces the record with the file's, if there is a file; a damaged file gives a fresh record.
    // Every hat and head is marked owned afterwards. initialLoad has no effect.
    void Load(bool initialLoad);
    // Marks hat id owned and saves.
    void unlockhat(int id);
    // Marks head id owned, and granted free when isFree, and saves.
    void unlockhead(int id, bool isFree);

    // The record in memory.
    Game savedGames;

    // The inventory file's path.
    const std::filesystem::path& file() const { return file_; }

  private:
    engine::Log& log_;
    std::filesystem::path file_;
    Clock clock_;
};

}  // namespace jelly::appearance
