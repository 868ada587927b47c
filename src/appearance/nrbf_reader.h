#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "appearance/byte_cursor.h"
#include "appearance/nrbf_graph.h"

namespace jelly::appearance {

// Strict reader of one binary stream: checks every length, count and id against the bytes left and fixed
// limits.
class NrbfReader {
  public:
    // Largest stream accepted, far above any inventory record.
    static constexpr std::size_t kMaxStreamBytes = 1u << 20;
    // Members and array elements allowed in one stream, summed; bounds memory whatever the counts claim.
    static constexpr std::size_t kMaxValues = 1u << 18;
    // Records nested inside other records' values.
    static constexpr int kMaxDepth = 64;

    // Reads the stream up to its end record; throws NrbfError on anything malformed.
    static NrbfGraph read(std::span<const std::uint8_t> bytes);

  private:
    explicit NrbfReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    NrbfGraph run();
    // A record standing where a value is expected; nullRun receives the count of a run of nulls.
    NrbfValue readValueRecord(int depth, bool inArray, std::size_t& nullRun);
    std::int32_t readObjectRecord(RecordKind kind, std::size_t offset, int depth);
    std::int32_t readClass(RecordKind kind, std::size_t offset, int depth);
    std::int32_t readArray(RecordKind kind, std::size_t offset, int depth);
    void readLibrary(std::size_t offset);
    std::shared_ptr<NrbfClassInfo> readClassInfo(RecordKind kind);
    void readMemberTypes(NrbfClassInfo& info);
    void readMembers(const NrbfClassInfo& info, std::vector<NrbfValue>& values, int depth);
    void readElements(std::size_t count, BinaryType type, PrimitiveType primitive,
                      std::vector<NrbfValue>& out, int depth);
    NrbfValue readPrimitive(PrimitiveType type);
    PrimitiveType readPrimitiveType(bool forArray);
    std::int32_t readNewId(const char* what);
    void chargeValues(std::size_t count, std::size_t offset);
    NrbfObject& store(std::int32_t id, NrbfObject object);

    ByteCursor in_;
    NrbfGraph graph_;
    std::map<std::int32_t, std::shared_ptr<const NrbfClassInfo>> metadata_;
    std::vector<std::pair<std::int32_t, std::size_t>> references_;  // id, offset of the reference
    std::size_t valuesCharged_ = 0;
};

}  // namespace jelly::appearance
