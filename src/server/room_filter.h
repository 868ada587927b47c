#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/message.h"
#include "server/service_limits.h"

struct sqlite3;

namespace jelly::server {

// Evaluates a lobby's SQL filter: the filter is the WHERE clause of one prepared statement over an in-memory
// table "rooms" of the rooms' lobby-visible properties, under an authorizer that allows reading that table
// only. The table is kept current as rooms change (a row per listable room, a column per lobby-visible key
// some room declares), so a list request costs only its query.
class RoomFilter {
  public:
    explicit RoomFilter(const ServiceLimits& limits);
    ~RoomFilter();
    RoomFilter(const RoomFilter&) = delete;
    RoomFilter& operator=(const RoomFilter&) = delete;

    // True when rooms declaring `keys` fit in the table's column bound with the rooms there are.
    bool fits(const std::vector<std::string>& keys) const;
    // Declares a room's lobby-visible keys (its columns) for as long as the room exists; `fits` first.
    void declare(const std::vector<std::string>& keys);
    void undeclare(const std::vector<std::string>& keys);
    // Puts the row of the room with creation order `order`, or replaces it, with its lobby-visible values.
    bool put(std::uint64_t order, const realtime::PackedProperties& values);
    // Takes out the room's row, if it has one.
    void remove(std::uint64_t order);

    // Puts into `orders`, ascending, the creation orders of the rows that pass `filter` (an empty filter
    // passes all). False with a reason when the filter is malformed, reaches for anything but the rooms
    // table, or runs over its budget of time or steps.
    bool select(const std::string& filter, std::vector<std::uint64_t>& orders, std::string& error);

    // True when a key may be a column of the table: a letter or '_' followed by letters, digits or '_'.
    static bool isColumnName(const std::string& key);
    std::size_t columnCount() const { return columns_.size(); }

  private:
    bool exec(const std::string& sql);

    const ServiceLimits& limits_;
    sqlite3* db_ = nullptr;
    // SQL column names ignore case, and so does the table's list of them.
    struct CaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    // Columns by name, with the number of rooms declaring each (the fixed ones count one for ever).
    std::map<std::string, std::size_t, CaseLess> columns_;
};

}  // namespace jelly::server
