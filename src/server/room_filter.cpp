#include "server/room_filter.h"

#include <sqlite3.h>

#include <cstring>
#include <set>
#include <string_view>

namespace jelly::server {
namespace {

using realtime::Value;
using realtime::ValueType;

// The columns every lobby has, whether or not a room sets them, so that a filter over them never fails.
constexpr const char* kFixedColumns[] = {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"};
constexpr std::size_t kMaxFilterLength = 4096;
// A filter that runs longer than this many progress steps is stopped.
constexpr int kMaxProgressCalls = 1000;

// Functions a filter may call; all are pure and cheap.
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
                if (sqlite3_stricmp(b, allowed) == 0) return SQLITE_OK;
            }
            return SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

int stopLongRuns(void* counter) {
    return ++*static_cast<int*>(counter) > kMaxProgressCalls ? 1 : 0;
}

std::string quoted(const std::string& column) {
    return "\"" + column + "\"";
}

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

RoomFilter::RoomFilter() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 64 * 1024);
    sqlite3_limit(db_, SQLITE_LIMIT_EXPR_DEPTH, 64);
    sqlite3_limit(db_, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 256);
    sqlite3_limit(db_, SQLITE_LIMIT_COMPOUND_SELECT, 4);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
}

RoomFilter::~RoomFilter() {
    sqlite3_close(db_);
}

bool RoomFilter::isColumnName(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(key[0])) return false;
    for (char c : key) {
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

bool RoomFilter::rebuild(const std::vector<const realtime::Properties*>& rows, std::string& error) {
    std::set<std::string> columnSet(std::begin(kFixedColumns), std::end(kFixedColumns));
    for (const auto* row : rows) {
        for (const auto& [key, value] : *row) {
            if (isColumnName(key)) columnSet.insert(key);
        }
    }
    // The row number's column starts with a digit, which no key may, so it never collides with a key.
    std::string create = "DROP TABLE IF EXISTS rooms; CREATE TABLE rooms(\"0row\" INTEGER";
    for (const auto& column : columnSet) create += ", " + quoted(column);
    create += ");";
    char* message = nullptr;
    if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : "cannot build the rooms table";
        sqlite3_free(message);
        return false;
    }
    const std::vector<std::string> columns(columnSet.begin(), columnSet.end());
    std::string insert = "INSERT INTO rooms VALUES(?";
    for (std::size_t n = 0; n < columns.size(); ++n) insert += ", ?";
    insert += ");";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(r));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto it = rows[r]->find(columns[c]);
            if (it != rows[r]->end()) bindValue(statement, static_cast<int>(c) + 2, it->second);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            sqlite3_finalize(statement);
            return false;
        }
    }
    sqlite3_finalize(statement);
    return true;
}

bool RoomFilter::select(const std::vector<const realtime::Properties*>& rows, const std::string& filter,
                        std::vector<std::size_t>& matches, std::string& error) {
    matches.clear();
    if (db_ == nullptr) {
        error = "the filter database is not available";
        return false;
    }
    if (filter.size() > kMaxFilterLength) {
        error = "filter longer than " + std::to_string(kMaxFilterLength) + " characters";
        return false;
    }
    if (filter.find('\0') != std::string::npos) {
        error = "filter contains a NUL character";
        return false;
    }
    if (!rebuild(rows, error)) return false;
    const bool everything = filter.find_first_not_of(" \t\r\n") == std::string::npos;
    const std::string sql =
        "SELECT \"0row\" FROM rooms WHERE (" + (everything ? std::string("1") : filter) + ")";
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    sqlite3_set_authorizer(db_, authorize, nullptr);
    const int prepared =
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), 0, &statement, &tail);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    if (prepared != SQLITE_OK || statement == nullptr) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return false;
    }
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
    int progress = 0;
    sqlite3_progress_handler(db_, 1000, stopLongRuns, &progress);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto row = sqlite3_column_int64(statement, 0);
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size())
            matches.push_back(static_cast<std::size_t>(row));
    }
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    if (step != SQLITE_DONE) {
        error = step == SQLITE_INTERRUPT ? "the filter ran too long" : sqlite3_errmsg(db_);
        matches.clear();
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    return true;
}

}  // namespace jelly::server
