/*
 * Shares room names, listed rooms and node heartbeats between server nodes through Redis, over two
 * connections: one for commands and one that only listens on the lobby channel. poll() drives
 * nearly everything: it reconnects, sends the heartbeat, writes the queued rooms and turns notices
 * into changes for the caller. Publishing and withdrawing only touch local maps until the next
 * poll, while names are claimed and released at once. Any failed command goes through lose(),
 * which closes both connections; the next poll to finish reports the loss, and a later one
 * reconnects and writes the local state back.
 */
#include "server/cluster/redis_directory.h"

#include <hiredis/hiredis.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace jelly::server::cluster {

namespace {

// Notices read in one poll at most, so that a flood from the store cannot hold up the node's rooms.
constexpr int kMaxNoticesPerPoll = 20000;

// Registers this node, renews its rooms' time-to-live and answers the live nodes as id, value pairs; ids
// whose heartbeat has expired are dropped from the list on the way. ARGV: prefix, id, value, ttl in ms.
constexpr const char* kHeartbeatScript = R"lua(
local p = ARGV[1]
redis.call('SET', p .. ':node:' .. ARGV[2], ARGV[3], 'PX', ARGV[4])
redis.call('PEXPIRE', p .. ':rooms:' .. ARGV[2], ARGV[4])
redis.call('SADD', p .. ':nodes', ARGV[2])
local out = {}
for _, id in ipairs(redis.call('SMEMBERS', p .. ':nodes')) do
  local v = redis.call('GET', p .. ':node:' .. id)
  if v then
    table.insert(out, id)
    table.insert(out, v)
  else
    redis.call('SREM', p .. ':nodes', id)
  end
end
return out
)lua";

// Takes a name for a node unless another live node holds it: 1 taken, 0 held elsewhere. ARGV: prefix, name,
// id.
constexpr const char* kClaimScript = R"lua(
local k = ARGV[1] .. ':name:' .. ARGV[2]
local o = redis.call('GET', k)
if o and o ~= ARGV[3] and redis.call('EXISTS', ARGV[1] .. ':node:' .. o) == 1 then return 0 end
redis.call('SET', k, ARGV[3])
redis.call('SADD', ARGV[1] .. ':names:' .. ARGV[3], ARGV[2])
return 1
)lua";

// Frees a name only if this node holds it. ARGV: prefix, name, id.
constexpr const char* kReleaseScript = R"lua(
local k = ARGV[1] .. ':name:' .. ARGV[2]
if redis.call('GET', k) == ARGV[3] then redis.call('DEL', k) end
redis.call('SREM', ARGV[1] .. ':names:' .. ARGV[3], ARGV[2])
return 1
)lua";

// Splits seconds into whole seconds and microseconds: 0.25 becomes 0 s and 250000 us, 1.5 becomes
// 1 s and 500000 us.
timeval toTimeval(double seconds) {
    const double whole = std::floor(seconds);
    return timeval{static_cast<time_t>(whole), static_cast<suseconds_t>((seconds - whole) * 1e6)};
}

// Copies by length rather than up to a zero byte, so binary rows survive. Replies without text,
// such as nil, give an empty string.
std::string asString(const redisReply& reply) {
    return reply.str == nullptr ? std::string() : std::string(reply.str, reply.len);
}

}  // namespace

bool parseRedisUrl(const std::string& url, std::string& host, std::uint16_t& port, std::string& error) {
    std::string rest = url;
    const std::string scheme = "redis://";
    if (rest.rfind(scheme, 0) == 0) rest = rest.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const auto colon = rest.rfind(':');
    int number = 0;
    if (colon == std::string::npos || colon == 0) {
        error = "\"" + url + "\": expected redis://HOST:PORT";
        return false;
    }
    const char* begin = rest.data() + colon + 1;
    const char* end = rest.data() + rest.size();
    // Parsed into an int so that 70000 is still seen as out of range instead of wrapping in 16
    // bits. An empty port fails in from_chars, and "63x" fails because parsing stops before the
    // end.
    const auto [last, ec] = std::from_chars(begin, end, number);
    if (ec != std::errc() || last != end || number < 1 || number > 65535) {
        error = "\"" + url + "\": the port must be a number from 1 to 65535";
        return false;
    }
    host = rest.substr(0, colon);
    port = static_cast<std::uint16_t>(number);
    return true;
}

void RedisDirectory::ReplyFree::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisDirectory::RedisDirectory(RedisDirectoryOptions options) : options_(std::move(options)) {}

RedisDirectory::~RedisDirectory() {
    // A node that stops on purpose leaves at once rather than when its heartbeat expires.
    if (reachable_) {
        // If the store fails during these calls, lose() clears the command connection and the
        // remaining run() calls return at once, so shutdown waits for at most one timeout.
        for (const auto& name : names_)
            run({"EVAL", kReleaseScript, "0", options_.prefix, name, options_.nodeId});
        run({"DEL", key("node", options_.nodeId), key("rooms", options_.nodeId),
             key("names", options_.nodeId)});
        run({"SREM", options_.prefix + ":nodes", options_.nodeId});
        for (const auto& [name, room] : rooms_)
            run({"PUBLISH", options_.prefix + ":lobby", "R" + encodeListedRoom(room)});
    }
    closeContexts();
}

std::string RedisDirectory::key(const std::string& kind, const std::string& id) const {
    return options_.prefix + ":" + kind + ":" + id;
}

// Also clears the pointers, because run() and flushQueued() take a null command connection to mean
// that there is no store. Handles a half-made pair, where only one of the two was created.
void RedisDirectory::closeContexts() {
    if (commands_ != nullptr) redisFree(commands_);
    if (notices_ != nullptr) redisFree(notices_);
    commands_ = nullptr;
    notices_ = nullptr;
}

// Counts and flags a loss only on the step from reachable to unreachable. A connection attempt
// that fails before reachable_ is set is therefore not reported as a new loss, nor is a second
// failure after the first.
void RedisDirectory::lose() {
    if (reachable_) {
        ++losses_;
        lostPending_ = true;
    }
    reachable_ = false;
    closeContexts();
}

// Sends one command and waits for its answer. Arguments go with their lengths, so names and rows
// may hold spaces or zero bytes. A null result means there was no connection or that it has just
// been given up, as an error reply from Redis is treated like a broken connection.
RedisDirectory::Reply RedisDirectory::run(const std::vector<std::string>& args) {
    if (commands_ == nullptr) return nullptr;
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    auto* raw = static_cast<redisReply*>(
        redisCommandArgv(commands_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    Reply reply(raw);
    if (!reply || reply->type == REDIS_REPLY_ERROR) {
        lose();
        return nullptr;
    }
    return reply;
}

// Connects and brings both sides up to date: this node's state goes into the store and the other
// nodes' rooms come out as changes. Once reachable_ is set, a false return means that run() has
// already called lose(), so the same poll also reports Lost.
bool RedisDirectory::connectNow(std::vector<DirectoryChange>& changes) {
    const timeval timeout = toTimeval(options_.timeoutSeconds);
    commands_ = redisConnectWithTimeout(options_.host.c_str(), options_.port, timeout);
    notices_ = redisConnectWithTimeout(options_.host.c_str(), options_.port, timeout);
    if (commands_ == nullptr || commands_->err != 0 || notices_ == nullptr || notices_->err != 0) {
        closeContexts();
        return false;
    }
    redisSetTimeout(commands_, timeout);
    redisSetTimeout(notices_, timeout);
    // Subscribed before the rooms are read, so that no change falls between the two.
    const std::string channel = options_.prefix + ":lobby";
    const char* subscribe[] = {"SUBSCRIBE", channel.c_str()};
    const std::size_t lengths[] = {9, channel.size()};
    Reply confirmed(static_cast<redisReply*>(redisCommandArgv(notices_, 2, subscribe, lengths)));
    if (!confirmed || confirmed->type != REDIS_REPLY_ARRAY) {
        closeContexts();
        return false;
    }
    reachable_ = true;
    // Goes in before any row read below, so that the caller meets the Resync first and the rooms
    // after it.
    changes.push_back({DirectoryChange::Type::Resync, {}});
    // Emptied before the heartbeat, which would otherwise report nodes from the previous
    // connection as gone. The rows below fill it again.
    seenNodes_.clear();
    // Must come before the claims and the room reading: it writes the node key that makes this
    // node's names count as held, and fills nodes_, which the last loop walks.
    if (!heartbeat(load_, changes)) return false;
    // What this node holds goes back in, in case the store restarted empty; a name another node took in the
    // meantime stays with this node's room, which already exists.
    for (const auto& name : names_) claim(name);
    // What the store still holds of an earlier run of a node with this id goes: its names, its rooms, and the
    // other nodes' copies of those (they drop the node's rooms and take the ones published next).
    Reply held = run({"SMEMBERS", key("names", options_.nodeId)});
    if (!held) return false;
    for (std::size_t n = 0; held->type == REDIS_REPLY_ARRAY && n < held->elements; ++n) {
        const std::string name = asString(*held->element[n]);
        if (names_.count(name) == 0)
            run({"EVAL", kReleaseScript, "0", options_.prefix, name, options_.nodeId});
    }
    if (!run({"DEL", key("rooms", options_.nodeId)}) ||
        !run({"PUBLISH", options_.prefix + ":lobby", "N" + options_.nodeId})) {
        return false;
    }
    // emplace leaves entries that are already queued alone, and withdrawals are not in rooms_, so
    // one queued while the store was away still goes out. This follows the N notice, since the
    // other nodes would otherwise drop the rooms just announced.
    for (const auto& [name, room] : rooms_) queued_.emplace(name, room);
    if (!flushQueued()) return false;
    for (const auto& node : nodes_) {
        if (node.id == options_.nodeId) continue;
        Reply rows = run({"HGETALL", key("rooms", node.id)});
        if (!rows) return false;
        if (rows->type != REDIS_REPLY_ARRAY) continue;
        // HGETALL answers field, value, field, value, so the rows sit at the odd indexes. A room
        // changed since the subscription can appear here and again as a notice.
        for (std::size_t n = 1; n < rows->elements; n += 2) {
            DirectoryChange change{DirectoryChange::Type::Put, {}};
            std::string error;
            // A row must decode and name the node whose hash it came from; otherwise it is counted
            // and skipped, and the remaining rows are still read.
            if (!decodeListedRoom(asString(*rows->element[n]), change.room, error) ||
                change.room.node != node.id) {
                ++badNotices_;
                continue;
            }
            seenNodes_.insert(node.id);
            changes.push_back(std::move(change));
        }
    }
    return true;
}

// Renews this node's keys, rebuilds nodes_ from the answer, and reports each node in seenNodes_
// that is no longer alive. The time-to-live goes out in milliseconds: 3.0 seconds becomes 3000.
bool RedisDirectory::heartbeat(std::int64_t load, std::vector<DirectoryChange>& changes) {
    const auto ttl = static_cast<long long>(options_.ttlSeconds * 1000.0);
    Reply alive = run({"EVAL", kHeartbeatScript, "0", options_.prefix, options_.nodeId,
                       options_.address + "\n" + std::to_string(load), std::to_string(ttl)});
    if (!alive) return false;
    nodes_.clear();
    if (alive->type == REDIS_REPLY_ARRAY) {
        for (std::size_t n = 0; n + 1 < alive->elements; n += 2) {
            const std::string id = asString(*alive->element[n]);
            const std::string value = asString(*alive->element[n + 1]);
            const auto newline = value.find('\n');
            // The value is the address, a newline and the load: "HOST:7000\n12" gives address
            // "HOST:7000" and load 12. Without a newline the whole value is the address, and the
            // load stays 0.
            ClusterNode node{id, value.substr(0, newline), 0};
            if (newline != std::string::npos) {
                const char* begin = value.data() + newline + 1;
                std::from_chars(begin, value.data() + value.size(), node.load);
            }
            nodes_.push_back(std::move(node));
        }
    }
    // Ordered by id, so that every node sees the same list.
    std::sort(nodes_.begin(), nodes_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (auto it = seenNodes_.begin(); it != seenNodes_.end();) {
        const bool live = std::any_of(nodes_.begin(), nodes_.end(),
                                      [&](const ClusterNode& node) { return node.id == *it; });
        if (live) {
            ++it;
            continue;
        }
        DirectoryChange gone{DirectoryChange::Type::NodeGone, {}};
        gone.room.node = *it;
        changes.push_back(std::move(gone));
        // Erased as it is reported, so a node is announced as gone once, until a new room from it
        // marks it as seen again.
        it = seenNodes_.erase(it);
    }
    return true;
}

// False only when the store answered that another live node holds the name. The script does the
// check and the write in one atomic step, so two nodes cannot both take a free name.
bool RedisDirectory::claim(const std::string& name) {
    Reply taken = run({"EVAL", kClaimScript, "0", options_.prefix, name, options_.nodeId});
    // A store that failed in the middle leaves the node alone, where every name is its own.
    if (!taken) return true;
    return taken->type == REDIS_REPLY_INTEGER && taken->integer == 1;
}

// While the store is away the name is accepted on local knowledge alone, and connectNow() claims
// it later.
bool RedisDirectory::reserveName(const std::string& name) {
    if (reachable_ && !claim(name)) return false;
    names_.insert(name);
    return true;
}

void RedisDirectory::releaseName(const std::string& name) {
    // Names not held here send nothing. A release made while the store is away needs no queue: on
    // reconnecting, connectNow() frees the stored names of this node that are missing from names_.
    if (names_.erase(name) == 0) return;
    if (reachable_) run({"EVAL", kReleaseScript, "0", options_.prefix, name, options_.nodeId});
}

// Only records the room; the next flush writes it. Publishing one room three times between two
// polls sends just the last row.
void RedisDirectory::publish(const ListedRoom& room) {
    rooms_[room.name] = room;
    queued_[room.name] = room;
}

void RedisDirectory::withdraw(const std::string& name) {
    const auto it = rooms_.find(name);
    if (it == rooms_.end()) return;
    ListedRoom gone;
    gone.name = name;
    gone.node = options_.nodeId;
    rooms_.erase(it);
    // Replaces a row still waiting under this name, so a room published and withdrawn between two
    // polls goes out as a removal only.
    queued_[name] = std::nullopt;
}

bool RedisDirectory::flushQueued() {
    if (queued_.empty()) return true;
    if (commands_ == nullptr) return false;
    // One round trip for everything queued: the commands go out together and the answers are read after.
    const std::string rooms = key("rooms", options_.nodeId);
    const std::string channel = options_.prefix + ":lobby";
    const std::string ttl = std::to_string(static_cast<long long>(options_.ttlSeconds * 1000.0));
    std::size_t sent = 0;
    // Only adds the command to the connection's output buffer, and hiredis copies the arguments,
    // so temporaries are fine here. The count must match the commands exactly, because the loop
    // below waits for that many answers.
    const auto append = [&](const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        redisAppendCommandArgv(commands_, static_cast<int>(argv.size()), argv.data(), lengths.data());
        ++sent;
    };
    for (const auto& [name, room] : queued_) {
        if (room) {
            const std::string row = encodeListedRoom(*room);
            append({"HSET", rooms, name, row});
            append({"PUBLISH", channel, "P" + row});
        } else {
            ListedRoom gone;
            gone.name = name;
            gone.node = options_.nodeId;
            append({"HDEL", rooms, name});
            append({"PUBLISH", channel, "R" + encodeListedRoom(gone)});
        }
    }
    // A hash created by the HSETs above has no expiry of its own, and without this it could
    // outlive a node that dies before its next heartbeat. Three queued rooms thus make 7 commands.
    append({"PEXPIRE", rooms, ttl});
    // Nothing is lost if an answer fails below: connectNow() deletes the node's hash and queues
    // all of rooms_ again, which covers withdrawals as well.
    queued_.clear();
    // Every answer has to be taken off the connection, or the next run() would read one of these
    // as its own.
    for (std::size_t n = 0; n < sent; ++n) {
        void* raw = nullptr;
        if (redisGetReply(commands_, &raw) != REDIS_OK || raw == nullptr) {
            lose();
            return false;
        }
        freeReplyObject(raw);
    }
    return true;
}

// Turns one lobby message into at most one change. Redis also delivers this node's own messages to
// its listening connection, and those are dropped, as the caller's changes concern other nodes.
void RedisDirectory::notice(const std::string& payload, std::vector<DirectoryChange>& changes) {
    if (!payload.empty() && payload[0] == 'N') {
        // A node started again: what it published before is gone.
        DirectoryChange gone{DirectoryChange::Type::NodeGone, {}};
        gone.room.node = payload.substr(1);
        if (gone.room.node != options_.nodeId) changes.push_back(std::move(gone));
        return;
    }
    if (payload.empty() || (payload[0] != 'P' && payload[0] != 'R')) {
        ++badNotices_;
        return;
    }
    DirectoryChange change{payload[0] == 'P' ? DirectoryChange::Type::Put : DirectoryChange::Type::Remove,
                           {}};
    std::string error;
    if (!decodeListedRoom(payload.substr(1), change.room, error)) {
        ++badNotices_;
        return;
    }
    if (change.room.node == options_.nodeId) return;
    // Only a room put here marks its node as seen, so heartbeat() reports the loss of nodes that
    // had something listed.
    if (change.type == DirectoryChange::Type::Put) seenNodes_.insert(change.room.node);
    changes.push_back(std::move(change));
}

// Drains the listening connection without waiting: it parses what is buffered, reads more only
// when the socket has data, and returns true once nothing is left. At the limit the remainder
// stays for the next poll.
bool RedisDirectory::readNotices(std::vector<DirectoryChange>& changes) {
    for (int read = 0; read < kMaxNoticesPerPoll;) {
        void* raw = nullptr;
        if (redisGetReplyFromReader(notices_, &raw) != REDIS_OK) {
            lose();
            return false;
        }
        if (raw == nullptr) {
            // A timeout of 0 makes this a pure check. If the socket reports something other than
            // readable data, such as a hang-up, the connection is given up.
            pollfd fd{notices_->fd, POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0) return true;
            if ((fd.revents & POLLIN) == 0) {
                lose();
                return false;
            }
            if (redisBufferRead(notices_) != REDIS_OK) {
                lose();
                return false;
            }
            // Back to the parser without counting, since one read may bring part of a notice or
            // several of them.
            continue;
        }
        Reply reply(static_cast<redisReply*>(raw));
        ++read;
        // A message is ["message", channel, payload].
        if (reply->type == REDIS_REPLY_ARRAY && reply->elements == 3 &&
            asString(*reply->element[0]) == "message")
            notice(asString(*reply->element[2]), changes);
    }
    return true;
}

// The order matters: reconnect, heartbeat, write, read, and last the report of a loss, so that a
// failure in any earlier step, or in a name call since the previous poll, is told in this one.
void RedisDirectory::poll(double now, std::int64_t load, std::vector<DirectoryChange>& changes) {
    load_ = load;
    if (!reachable_ && now >= nextRetry_) {
        // Set before the attempt, so that a failed one also waits the full interval instead of
        // spending its timeouts on every poll.
        nextRetry_ = now + options_.retrySeconds;
        // connectNow() has just sent a heartbeat, so the next one is due a full interval later.
        if (connectNow(changes)) nextHeartbeat_ = now + options_.heartbeatSeconds;
    }
    if (reachable_ && now >= nextHeartbeat_) {
        nextHeartbeat_ = now + options_.heartbeatSeconds;
        heartbeat(load, changes);
    }
    if (reachable_) flushQueued();
    if (reachable_) readNotices(changes);
    if (lostPending_) {
        lostPending_ = false;
        // Counts the wait from the report of the loss, and clears the node list so that nodes()
        // shows nobody while the store is away.
        nextRetry_ = now + options_.retrySeconds;
        seenNodes_.clear();
        nodes_.clear();
        changes.push_back({DirectoryChange::Type::Lost, {}});
    }
}

}  // namespace jelly::server::cluster
