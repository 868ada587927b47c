#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "appearance/net_date_time.h"
#include "appearance/saved_game.h"
#include "platform/engine/log.h"

namespace jelly::appearance {

// Keeps one client's inventory record in memory and in its file in the data folder.
class SaveLoad {
  public:
    // Gives the moment a fresh record is made at; the wall clock in play, a fixed moment in tests.
    using Clock = std::function<NetDateTime()>;

    static constexpr const char* kFileName = "inv.dat";

    // A fresh record in memory; nothing is read until load.
    SaveLoad(engine::Log& log, std::filesystem::path dataFolder, Clock clock = &NetDateTime::now);
    // As above, for a file of another name in that folder.
    SaveLoad(engine::Log& log, std::filesystem::path dataFolder, std::string fileName, Clock clock);

    // Writes the record to the file; on failure logs the reason, keeps the old file and returns false.
    // After a file that could not be read, nothing is written (false): the player's real record is kept.
    bool save();
    // Replaces the record with the file's, if there is a file; a damaged file gives a fresh record and is
    // kept beside as "inv.dat.bad"; a file that cannot be read at all gives a fresh record and stops saving.
    // Every hat and head is marked owned afterwards. initialLoad has no effect.
    void load(bool initialLoad);
    // Marks hat id owned and saves.
    void unlockHat(int id);
    // Marks head id owned, and granted free when isFree, and saves.
    void unlockHead(int id, bool isFree);

    // The record in memory.
    SavedGame savedGame;

    // The inventory file's path.
    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file is kept for the player to look at.
    std::filesystem::path damagedCopy() const;
    // False once a file could not be read (other than being damaged): saving it over would lose the record.
    bool savingAllowed() const { return savingAllowed_; }
    // The player's message about the unreadable file, the first time it is asked for; empty otherwise.
    std::string takeProblem();

  private:
    engine::Log& log_;
    std::filesystem::path file_;
    Clock clock_;
    bool savingAllowed_ = true;
    std::string problem_;
    bool problemTaken_ = false;
};

}  // namespace jelly::appearance
