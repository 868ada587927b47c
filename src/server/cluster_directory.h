#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/listed_room.h"

namespace jelly::server {

// A node of the cluster as the directory last saw it.
struct ClusterNode {
    std::string id;
    // Where clients reach it: "HOST:PORT".
    std::string address;
    // Clients it serves.
    std::int64_t load = 0;
};

// Something that changed in the directory since the last poll.
struct DirectoryChange {
    enum class Type : std::uint8_t {
        // Another node's room is new or changed.
        Put,
        // Another node's room closed (only `room.name` and `room.node` are set).
        Remove,
        // A node left the cluster (its heartbeat expired): its rooms go (only `room.node` is set).
        NodeGone,
        // The directory was reached again after it was lost, or for the first time: every room of other
        // nodes follows as Put, and this node must publish its own rooms and names again.
        Resync,
        // The directory cannot be reached: this node serves alone until a Resync.
        Lost,
    };
    Type type = Type::Put;
    ListedRoom room;
};

// The cluster's shared directory: nodes, their rooms and the reserved room names. A node without one runs
// alone. Calls never wait long on the store: what fails marks the directory unreachable, and the node goes
// on.
class ClusterDirectory {
  public:
    virtual ~ClusterDirectory() = default;
    // This node's id and the address clients reach it at.
    virtual const std::string& nodeId() const = 0;
    virtual const std::string& address() const = 0;
    // Reserves a room name for this node at once; false when a live node holds it already. While the
    // directory cannot be reached every name is this node's to give.
    virtual bool reserveName(const std::string& name) = 0;
    virtual void releaseName(const std::string& name) = 0;
    // Queues a room of this node for publication, or its withdrawal; both leave at the next poll.
    virtual void publish(const ListedRoom& room) = 0;
    virtual void withdraw(const std::string& name) = 0;
    // Sends what is queued and the heartbeat when due (with this node's `load`), reconnects when lost, and
    // appends to `changes` what other nodes changed. `now` is the node's steady time in seconds.
    virtual void poll(double now, std::int64_t load, std::vector<DirectoryChange>& changes) = 0;
    virtual bool reachable() const = 0;
    // The live nodes, this one included, as of the last heartbeat.
    virtual const std::vector<ClusterNode>& nodes() const = 0;
};

}  // namespace jelly::server
