/*
 * Keeps one row per room in an in-memory SQLite table and runs a filter text as the WHERE clause
 * of a query over it. Lobby keys become columns through declare and leave through undeclare, with
 * a use count per column deciding when the table itself changes. A key must be declared before put
 * can store its value, because put skips keys without a column. select compiles the filter under
 * an authorizer, runs it within a budget of steps and time, and returns the creation orders of the
 * matching rooms. When the database could not be set up, db_ stays null, and put and select return
 * false.
 */
#include "server/room_filter.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/realtime/message_codec.h"

namespace jelly::server {
namespace {

using realtime::Value;
using realtime::ValueType;

// The columns every lobby has, whether or not a room sets them, so that a filter over them never fails.
constexpr const char* kFixedColumns[] = {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"};
// VM steps between two looks at the filter's budget.
constexpr int kStepsPerCheck = 100;

// Functions a filter may call; all are pure, and cheap over the bounded lobby values.
constexpr const char* kAllowedFunctions[] = {
    "abs", "coalesce", "ifnull", "iif",   "instr",  "length",    "like", "glob",  "lower", "upper",
    "max", "min",      "nullif", "round", "substr", "substring", "trim", "ltrim", "rtrim", "typeof"};

int authorize(void*, int action, const char* a, const char* b, const char*, const char*) {
    switch (action) {
        case SQLITE_SELECT:
            return SQLITE_OK;
        case SQLITE_READ:
            return a != nullptr && std::strcmp(a, "rooms") == 0 ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_FUNCTION:
            if (b == nullptr) return SQLITE_DENY;
            for (const char* allowed : kAllowedFunctions) {
                // SQL function names ignore case, so LOWER and lower must both match.
                if (sqlite3_stricmp(b, allowed) == 0) return SQLITE_OK;
            }
            return SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

// What one query may spend: one VM step is not a measure of cost (one instr over a long string is one step),
// so the time is looked at too.
struct Budget {
    // A steady clock keeps the limit right when the system time is changed during a query.
    std::chrono::steady_clock::time_point deadline;
    long stepsLeft = 0;
};

// A nonzero return makes sqlite3_step give SQLITE_INTERRUPT. With 1000 steps allowed, the tenth
// call leaves 0 and goes on, and the eleventh reaches -100 and stops, so a query may overrun by
// about one interval.
int stopOverBudget(void* data) {
    auto& budget = *static_cast<Budget*>(data);
    budget.stepsLeft -= kStepsPerCheck;
    return budget.stepsLeft < 0 || std::chrono::steady_clock::now() > budget.deadline ? 1 : 0;
}

// The quotes let a key such as order, which is an SQL keyword, name a column. Quotes inside the
// name are not doubled, so the name must hold none; isColumnName admits only letters, digits and
// underscores.
std::string quoted(const std::string& column) {
    return "\"" + column + "\"";
}

// Parameter indexes start at 1. Booleans are stored as 1 or 0, so a filter tests them with C0 = 1.
// Kinds without a case here become NULL, which no ordinary comparison matches.
void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    switch (value.type()) {
        case ValueType::Bool:
            sqlite3_bind_int(statement, index, *value.get<bool>() ? 1 : 0);
            return;
        case ValueType::Byte:
            sqlite3_bind_int(statement, index, value.get<realtime::Byte>()->value);
            return;
        case ValueType::Int:
            sqlite3_bind_int(statement, index, *value.get<std::int32_t>());
            return;
        case ValueType::Float:
            sqlite3_bind_double(statement, index, *value.get<float>());
            return;
        case ValueType::String: {
            const std::string& text = *value.get<std::string>();
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            return;
        }
        default:
            sqlite3_bind_null(statement, index);
            return;
    }
}

}  // namespace

RoomFilter::RoomFilter(const ServiceLimits& limits) : limits_(limits) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                        nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle that must be closed; closing null does
        // nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The budget in select starts only after compilation, so these limits are what bounds the size
    // and nesting of the SQL being parsed.
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 64 * 1024);
    sqlite3_limit(db_, SQLITE_LIMIT_EXPR_DEPTH, 64);
    sqlite3_limit(db_, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 256);
    sqlite3_limit(db_, SQLITE_LIMIT_COMPOUND_SELECT, 4);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    // The row's creation order sits in a column whose name starts with a digit, which no key may, so it never
    // collides with a key.
    std::string create = "CREATE TABLE rooms(\"0row\" INTEGER PRIMARY KEY";
    for (const char* column : kFixedColumns) {
        create += ", " + quoted(column);
        // This first count belongs to no room: a room declaring C0 raises it to 2, and its
        // undeclare brings it back to 1.
        columns_[column] = 1;
    }
    create += ");";
    if (!exec(create)) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

RoomFilter::~RoomFilter() {
    sqlite3_close(db_);
}

// SQLite column names ignore ASCII case, so a map ordered this way treats Map and map as one key.
bool RoomFilter::CaseLess::operator()(const std::string& a, const std::string& b) const {
    return sqlite3_stricmp(a.c_str(), b.c_str()) < 0;
}

bool RoomFilter::exec(const std::string& sql) {
    return db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Accepts 1 to 64 ASCII characters, independent of locale: level_2 passes, 2level and a-b do not.
bool RoomFilter::isColumnName(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(key[0])) return false;
    for (char c : key) {
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Counts only distinct keys that have no column yet, and changes nothing. With the ten fixed
// columns and a limit of 12, the keys C0, a, a, b add two and just fit. declare does not check
// this limit itself.
bool RoomFilter::fits(const std::vector<std::string>& keys) const {
    std::size_t added = 0;
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const bool repeated = std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n),
                                        keys[n]) != keys.begin() + static_cast<std::ptrdiff_t>(n);
        if (!repeated && columns_.count(keys[n]) == 0) ++added;
    }
    return columns_.size() + added <= limits_.maxLobbyColumns;
}

// Each occurrence in the list counts, so undeclare needs the same list later: a key given twice
// counts 2 and must be released twice. Only the first use alters the table, and rows already there
// read NULL in the new column.
void RoomFilter::declare(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        if (!isColumnName(key)) continue;
        auto& count = columns_[key];
        if (count++ == 0) exec("ALTER TABLE rooms ADD COLUMN " + quoted(key) + ";");
    }
}

void RoomFilter::undeclare(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        const auto it = columns_.find(key);
        // Names that declare turned away have no entry, so the same list can be passed here
        // unfiltered.
        if (it == columns_.end()) continue;
        // The fixed columns count one more than their rooms, so they never go.
        if (--it->second == 0) {
            exec("ALTER TABLE rooms DROP COLUMN " + quoted(key) + ";");
            columns_.erase(it);
        }
    }
}

// Writes the room's whole row, replacing an earlier one with the same order, so a column missing
// from `values` becomes NULL. Names and marks grow in step: keys a and b give the columns 0row, a,
// b and three marks.
bool RoomFilter::put(std::uint64_t order, const realtime::PackedProperties& values) {
    if (db_ == nullptr) return false;
    std::string sql = "INSERT OR REPLACE INTO rooms(\"0row\"";
    std::string marks = "?";
    // Only here is a kept value looked inside: a lobby-visible value is short, and only its scalar kinds
    // become the column's value.
    std::vector<Value> bound;
    std::map<std::string, bool, CaseLess> used;
    for (const auto& [key, value] : values) {
        // A name without a column would make the whole INSERT fail. Of keys that differ only in
        // case, the first one wins.
        if (columns_.count(key) == 0 || !used.emplace(key, true).second) continue;
        Value unpacked;
        std::string error;
        // A value that cannot be unpacked is replaced by an empty one, so the room still gets its
        // row.
        if (!realtime::unpackValue(value, unpacked, error)) unpacked = Value();
        sql += ", " + quoted(key);
        marks += ", ?";
        bound.push_back(std::move(unpacked));
    }
    sql += ") VALUES(" + marks + ");";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(order));
    // Parameter 1 is the order, so the first value goes to parameter 2.
    for (std::size_t n = 0; n < bound.size(); ++n) bindValue(statement, static_cast<int>(n) + 2, bound[n]);
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

// An order without a row deletes nothing. The columns stay until undeclare releases them.
void RoomFilter::remove(std::uint64_t order) {
    if (db_ == nullptr) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM rooms WHERE \"0row\" = ?;", -1, &statement, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(order));
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

// On failure `orders` is empty and `error` says why; on success `error` is left as it was.
bool RoomFilter::select(const std::string& filter, std::vector<std::uint64_t>& orders, std::string& error) {
    orders.clear();
    if (db_ == nullptr) {
        error = "the filter database is not available";
        return false;
    }
    if (filter.size() > limits_.maxFilterLength) {
        error = "filter longer than " + std::to_string(limits_.maxFilterLength) + " characters";
        return false;
    }
    // SQLite stops reading at a NUL, so the text behind it would be silently ignored.
    if (filter.find('\0') != std::string::npos) {
        error = "filter contains a NUL character";
        return false;
    }
    // A blank filter becomes WHERE (1), which matches every row.
    const bool everything = filter.find_first_not_of(" \t\r\n") == std::string::npos;
    const std::string sql =
        "SELECT \"0row\" FROM rooms WHERE (" + (everything ? std::string("1") : filter) + ")";
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The authorizer is set only around this compilation, since it would deny the INSERT, DELETE
    // and ALTER statements of the other methods.
    sqlite3_set_authorizer(db_, authorize, nullptr);
    const int prepared =
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), 0, &statement, &tail);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    if (prepared != SQLITE_OK || statement == nullptr) {
        // The message is copied before finalize, because later calls on the connection may replace
        // it.
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return false;
    }
    // `tail` points behind the first statement. A filter such as 1); SELECT (1 closes the
    // parenthesis early and leaves a second statement there, which is refused.
    if (tail != nullptr && std::string_view(tail).find_first_not_of(" \t\r\n") != std::string_view::npos) {
        error = "the filter must be a single expression";
        sqlite3_finalize(statement);
        return false;
    }
    if (sqlite3_stmt_readonly(statement) == 0) {
        error = "the filter must only read";
        sqlite3_finalize(statement);
        return false;
    }
    Budget budget{
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(limits_.filterSeconds)),
        limits_.maxFilterSteps};
    sqlite3_progress_handler(db_, kStepsPerCheck, stopOverBudget, &budget);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto row = sqlite3_column_int64(statement, 0);
        if (row > 0) orders.push_back(static_cast<std::uint64_t>(row));
    }
    // The handler holds a pointer to the local budget, so it must be removed before this method
    // returns.
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    // Rows found before an interruption or a runtime error are dropped, so a partial list is never
    // returned as an answer.
    if (step != SQLITE_DONE) {
        error = step == SQLITE_INTERRUPT ? "the filter ran too long" : sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        orders.clear();
        return false;
    }
    sqlite3_finalize(statement);
    // A compound filter could repeat or reorder rows; the answer lists each room once, in creation order.
    std::sort(orders.begin(), orders.end());
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    return true;
}

}  // namespace jelly::server
