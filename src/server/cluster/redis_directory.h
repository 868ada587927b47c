#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/cluster_directory.h"

struct redisContext;
struct redisReply;

namespace jelly::server::cluster {

// Where the directory lives and how this node takes part.
struct RedisDirectoryOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 6379;
    // Unique in the cluster; the advertised address is a good one.
    std::string nodeId;
    // "HOST:PORT" that clients reach this node at.
    std::string address;
    // A node whose heartbeat is older than this has left, and its rooms with it.
    double ttlSeconds = 3.0;
    double heartbeatSeconds = 0.5;
    // The longest one call to the store may take; a loaded node must not stall its rooms on the directory.
    double timeoutSeconds = 0.25;
    // Seconds between two attempts to reach a lost directory.
    double retrySeconds = 1.0;
    // Every key and channel starts with this, so that clusters can share one store.
    std::string prefix = "jelly";
};

// Reads "redis://HOST:PORT" (or "HOST:PORT"); false with a reason otherwise.
bool parseRedisUrl(const std::string& url, std::string& host, std::uint16_t& port, std::string& error);

// The cluster directory in Redis. Keys: PREFIX:node:ID (the heartbeat, with the time-to-live), PREFIX:nodes
// (the ids), PREFIX:rooms:ID (a hash of the node's rooms, expiring with the node), PREFIX:name:ROOM (the
// node that holds a name) and PREFIX:names:ID (the names a node holds). Changes go out on the channel
// PREFIX:lobby: P and a room (new or changed), R and a room (closed), N and a node id (started again).
// Everything this node holds is kept here too, so that a store that restarted empty is filled again when it
// is back.
class RedisDirectory : public ClusterDirectory {
  public:
    explicit RedisDirectory(RedisDirectoryOptions options);
    ~RedisDirectory() override;
    RedisDirectory(const RedisDirectory&) = delete;
    RedisDirectory& operator=(const RedisDirectory&) = delete;

    const std::string& nodeId() const override { return options_.nodeId; }
    const std::string& address() const override { return options_.address; }
    bool reserveName(const std::string& name) override;
    void releaseName(const std::string& name) override;
    void publish(const ListedRoom& room) override;
    void withdraw(const std::string& name) override;
    void poll(double now, std::int64_t load, std::vector<DirectoryChange>& changes) override;
    bool reachable() const override { return reachable_; }
    const std::vector<ClusterNode>& nodes() const override { return nodes_; }

    // Times the store was lost, and notices from it that could not be read.
    std::uint64_t losses() const { return losses_; }
    std::uint64_t badNotices() const { return badNotices_; }

  private:
    struct ReplyFree {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

    Reply run(const std::vector<std::string>& args);
    bool connectNow(std::vector<DirectoryChange>& changes);
    void lose();
    void closeContexts();
    bool heartbeat(std::int64_t load, std::vector<DirectoryChange>& changes);
    bool claim(const std::string& name);
    bool flushQueued();
    bool readNotices(std::vector<DirectoryChange>& changes);
    void notice(const std::string& payload, std::vector<DirectoryChange>& changes);
    std::string key(const std::string& kind, const std::string& id) const;

    RedisDirectoryOptions options_;
    redisContext* commands_ = nullptr;
    redisContext* notices_ = nullptr;
    bool reachable_ = false;
    // A loss seen inside a call that cannot report it; the next poll does.
    bool lostPending_ = false;
    double nextHeartbeat_ = 0.0;
    double nextRetry_ = 0.0;
    std::int64_t load_ = 0;
    // This node's names and rooms, and what is still to be written (an empty row: withdrawn).
    std::set<std::string> names_;
    std::map<std::string, ListedRoom> rooms_;
    std::map<std::string, std::optional<ListedRoom>> queued_;
    std::vector<ClusterNode> nodes_;
    // Other nodes whose rooms were announced here, to tell when one of them has gone.
    std::set<std::string> seenNodes_;
    std::uint64_t losses_ = 0;
    std::uint64_t badNotices_ = 0;
};

}  // namespace jelly::server::cluster
