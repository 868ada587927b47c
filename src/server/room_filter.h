#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/realtime/value.h"

struct sqlite3;

namespace jelly::server {

// Evaluates a lobby's SQL filter: the filter is the WHERE clause of one prepared statement over an in-memory
// table "rooms" of the rooms' lobby-visible properties, under an authorizer that allows reading that table
// only.
class RoomFilter {
  public:
    RoomFilter();
    ~RoomFilter();
    RoomFilter(const RoomFilter&) = delete;
    RoomFilter& operator=(const RoomFilter&) = delete;

    // Puts into `matches` the indices of the rows that pass `filter` (an empty filter passes all). False with
    // a reason when the filter is malformed or reaches for anything but the rooms table.
    bool select(const std::vector<const realtime::Properties*>& rows, const std::string& filter,
                std::vector<std::size_t>& matches, std::string& error);

    // True when a key may be a column of the table: a letter or '_' followed by letters, digits or '_'.
    static bool isColumnName(const std::string& key);

  private:
    bool rebuild(const std::vector<const realtime::Properties*>& rows, std::string& error);
    sqlite3* db_ = nullptr;
};

}  // namespace jelly::server
