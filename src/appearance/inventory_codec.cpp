#include "appearance/inventory_codec.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "appearance/byte_writer.h"
#include "appearance/nrbf_error.h"
#include "appearance/nrbf_reader.h"

namespace jelly::appearance {

namespace {

#define JELLY_CORE_LIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
constexpr std::string_view kMapType = "System.Collections.Generic.Dictionary`2[[System.Int32, " JELLY_CORE_LIB
                                      "],[System.Boolean, " JELLY_CORE_LIB "]]";
constexpr std::string_view kComparerType =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " JELLY_CORE_LIB "]]";
constexpr std::string_view kPairType =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, " JELLY_CORE_LIB
    "],[System.Boolean, " JELLY_CORE_LIB "]]";
#undef JELLY_CORE_LIB
// Prefixes that every writer's names share, whatever library version or comparer it names.
constexpr std::string_view kMapPrefix = "System.Collections.Generic.Dictionary`2[[System.Int32,";
constexpr std::string_view kPairPrefix = "System.Collections.Generic.KeyValuePair`2[[System.Int32,";
constexpr std::string_view kBooleanArg = "],[System.Boolean,";

constexpr std::array<const char*, 10> kMembers = {
    "hats",          "heads",       "FreeHeads",         "isAppReview",       "ads",
    "leaveDateTime", "reloadTimes", "reloadTimesReview", "exitButtonPressed", "ComeBackTimes"};
// Types of the members from the fourth of kMembers on, in the same order; the first three are
// maps. A new simple member needs its place in both arrays, in writeRoot's values and in the
// decoder.
constexpr std::array<PrimitiveType, 7> kPrimitiveMembers = {
    PrimitiveType::Boolean, PrimitiveType::Int32, PrimitiveType::DateTime, PrimitiveType::Int32,
    PrimitiveType::Int32,   PrimitiveType::Int32, PrimitiveType::Int32};

void u8(ByteWriter& w, RecordKind k) {
    w.u8(static_cast<std::uint8_t>(k));
}
void u8(ByteWriter& w, BinaryType t) {
    w.u8(static_cast<std::uint8_t>(t));
}
void u8(ByteWriter& w, PrimitiveType t) {
    w.u8(static_cast<std::uint8_t>(t));
}

// Numbers objects as the game's writer does: one counter for all, advanced on every look-up.
class Encoder {
  public:
    // Good for one run per Encoder, as the counter and the remembered ids are not reset. Ids start
    // at 1 for the root and 2 for the library; the three maps then take 3, 4 and 5.
    std::vector<std::uint8_t> run(const Inventory& inv) {
        const std::int32_t root = next();
        const std::int32_t library = next();
        u8(w_, RecordKind::SerializedStreamHeader);
        w_.i32(root);
        w_.i32(-1);
        w_.i32(1);
        w_.i32(0);
        u8(w_, RecordKind::BinaryLibrary);
        w_.i32(library);
        w_.lengthPrefixedString(InventoryCodec::kGameLibrary);
        writeRoot(inv, root, library);
        // Writing a map queues more objects behind the maps still waiting. For a fresh inventory
        // the records leave in the order 3, 4, 5, then 6 for the comparer and 7, 9, 11 for the
        // pair arrays.
        while (!pending_.empty()) {
            // Copied before the pop, which would leave a reference to the front dangling.
            const Pending p = pending_.front();
            pending_.pop_front();
            if (p.map)
                writeMap(*p.map, p.id);
            else if (p.array)
                writePairs(*p.array, p.id);
            else
                writeComparer(p.id);
        }
        u8(w_, RecordKind::MessageEnd);
        return w_.take();
    }

  private:
    // An object whose id is already given out but whose record is still to be written. With both
    // pointers null it is the comparer. The pointers lead into the inventory passed to run, which
    // must stay alive until run ends.
    struct Pending {
        std::int32_t id;
        const IntBoolMap* map;    // a map
        const IntBoolMap* array;  // a map's pair array
    };

    std::int32_t next() { return ++counter_; }

    void writeRoot(const Inventory& inv, std::int32_t id, std::int32_t library) {
        u8(w_, RecordKind::ClassWithMembersAndTypes);
        w_.i32(id);
        w_.lengthPrefixedString("Inventory");
        w_.i32(static_cast<std::int32_t>(kMembers.size()));
        for (const char* m : kMembers) w_.lengthPrefixedString(m);
        for (int i = 0; i < 3; ++i) u8(w_, BinaryType::SystemClass);
        for (std::size_t i = 0; i < kPrimitiveMembers.size(); ++i) u8(w_, BinaryType::Primitive);
        for (int i = 0; i < 3; ++i) w_.lengthPrefixedString(kMapType);
        for (PrimitiveType t : kPrimitiveMembers) u8(w_, t);
        w_.i32(library);
        for (const IntBoolMap* m : {&inv.hats, &inv.heads, &inv.freeHeads}) {
            const std::int32_t mapId = next();
            pending_.push_back({mapId, m, nullptr});
            u8(w_, RecordKind::MemberReference);
            w_.i32(mapId);
        }
        w_.u8(inv.isAppReview ? 1 : 0);
        w_.i32(inv.ads);
        w_.u64(inv.leaveDateTime.raw());
        w_.i32(inv.reloadTimes);
        w_.i32(inv.reloadTimesReview);
        w_.i32(inv.exitButtonPressed);
        w_.i32(inv.comeBackTimes);
    }

    // Writes one map, with its full description the first time its layout occurs and only the id
    // of that description afterwards. The comparer and the pair array are queued, not written in
    // place.
    void writeMap(const IntBoolMap& map, std::int32_t id) {
        // A map never used has no pair array, so its member list differs from a used map's.
        const bool used = !(map.hashSize() == 0 && map.size() == 0);
        // Each layout remembers its own describing id: a reader given the three-member description
        // for a used map would not expect the reference to its pairs.
        std::optional<std::int32_t>& metadata = used ? usedMapMetadata_ : unusedMapMetadata_;
        if (metadata) {
            u8(w_, RecordKind::ClassWithId);
            w_.i32(id);
            w_.i32(*metadata);
        } else {
            metadata = id;
            u8(w_, RecordKind::SystemClassWithMembersAndTypes);
            w_.i32(id);
            w_.lengthPrefixedString(kMapType);
            w_.i32(used ? 4 : 3);
            w_.lengthPrefixedString("Version");
            w_.lengthPrefixedString("Comparer");
            w_.lengthPrefixedString("HashSize");
            if (used) w_.lengthPrefixedString("KeyValuePairs");
            u8(w_, BinaryType::Primitive);
            u8(w_, BinaryType::SystemClass);
            u8(w_, BinaryType::Primitive);
            if (used) u8(w_, BinaryType::SystemClass);
            u8(w_, PrimitiveType::Int32);
            w_.lengthPrefixedString(kComparerType);
            u8(w_, PrimitiveType::Int32);
            if (used) w_.lengthPrefixedString(std::string(kPairType) + "[]");
        }
        w_.i32(map.version());
        // The counter moves even when the comparer already has an id, which leaves gaps: a fresh
        // inventory's second map draws 8 here, still refers to comparer 6, and gives its array 9.
        const std::int32_t lookup = next();
        if (!comparer_) {
            comparer_ = lookup;
            pending_.push_back({lookup, nullptr, nullptr});
        }
        u8(w_, RecordKind::MemberReference);
        w_.i32(*comparer_);
        w_.i32(map.hashSize());
        if (used) {
            const std::int32_t arrayId = next();
            pending_.push_back({arrayId, nullptr, &map});
            u8(w_, RecordKind::MemberReference);
            w_.i32(arrayId);
        }
    }

    void writeComparer(std::int32_t id) {
        u8(w_, RecordKind::SystemClassWithMembersAndTypes);
        w_.i32(id);
        w_.lengthPrefixedString(kComparerType);
        w_.i32(0);
    }

    // Writes the pairs in ascending key order, as the entries are an ordered map, so the order in
    // which keys were set leaves no trace here.
    void writePairs(const IntBoolMap& map, std::int32_t id) {
        u8(w_, RecordKind::BinaryArray);
        w_.i32(id);
        w_.u8(0);  // single-dimensional
        w_.i32(1);
        w_.i32(static_cast<std::int32_t>(map.size()));
        u8(w_, BinaryType::SystemClass);
        w_.lengthPrefixedString(kPairType);
        for (const auto& [key, value] : map.entries()) {
            // Struct values written in place get negative ids.
            const std::int32_t pairId = -next();
            // Later pairs point to the first pair's description by its negative id. In a fresh
            // inventory hat 1 is -12 and carries the description used by hat 2, which is -13, and
            // by the pairs of the other maps too.
            if (pairMetadata_) {
                u8(w_, RecordKind::ClassWithId);
                w_.i32(pairId);
                w_.i32(*pairMetadata_);
            } else {
                pairMetadata_ = pairId;
                u8(w_, RecordKind::SystemClassWithMembersAndTypes);
                w_.i32(pairId);
                w_.lengthPrefixedString(kPairType);
                w_.i32(2);
                w_.lengthPrefixedString("key");
                w_.lengthPrefixedString("value");
                u8(w_, BinaryType::Primitive);
                u8(w_, BinaryType::Primitive);
                u8(w_, PrimitiveType::Int32);
                u8(w_, PrimitiveType::Boolean);
            }
            w_.i32(key);
            w_.u8(value ? 1 : 0);
        }
    }

    ByteWriter w_;
    std::int32_t counter_ = 0;
    std::deque<Pending> pending_;
    std::optional<std::int32_t> comparer_;
    // Id of the first map written with pairs, whose record describes that layout; empty until
    // then.
    std::optional<std::int32_t> usedMapMetadata_;
    std::optional<std::int32_t> unusedMapMetadata_;
    std::optional<std::int32_t> pairMetadata_;
};

// Reads the inventory out of a checked object graph; every type is checked before use.
class Decoder {
  public:
    explicit Decoder(const NrbfGraph& g) : g_(g) {}

    Inventory run() {
        const NrbfObject& root = g_.at(g_.rootId, 1);
        if (root.kind != NrbfObject::Kind::Class || root.classInfo->name != "Inventory") {
            throw NrbfError(root.offset, "the root object is not an Inventory");
        }
        Inventory inv;
        inv.hats = map(member(root, "hats"), "hats");
        inv.heads = map(member(root, "heads"), "heads");
        inv.freeHeads = map(member(root, "FreeHeads"), "FreeHeads");
        inv.isAppReview = primitive(member(root, "isAppReview"), PrimitiveType::Boolean, "isAppReview") != 0;
        inv.ads = int32(member(root, "ads"), "ads");
        inv.leaveDateTime = NetDateTime::fromRaw(
            primitive(member(root, "leaveDateTime"), PrimitiveType::DateTime, "leaveDateTime"));
        inv.reloadTimes = int32(member(root, "reloadTimes"), "reloadTimes");
        inv.reloadTimesReview = int32(member(root, "reloadTimesReview"), "reloadTimesReview");
        inv.exitButtonPressed = int32(member(root, "exitButtonPressed"), "exitButtonPressed");
        inv.comeBackTimes = int32(member(root, "ComeBackTimes"), "ComeBackTimes");
        return inv;
    }

  private:
    // The member of that name, or nullptr when the class has none; a name given twice is malformed.
    static const NrbfValue* find(const NrbfObject& o, std::string_view name) {
        const NrbfValue* found = nullptr;
        const auto& names = o.classInfo->memberNames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] != name) continue;
            if (found)
                throw NrbfError(o.offset, "class '" + o.classInfo->name + "' names member '" +
                                              std::string(name) + "' twice");
            // Names and values are parallel lists. The search goes on after a hit so that a repeat
            // is noticed.
            found = &o.values[i];
        }
        return found;
    }

    static const NrbfValue& member(const NrbfObject& o, std::string_view name) {
        const NrbfValue* v = find(o, name);
        if (!v)
            throw NrbfError(o.offset,
                            "class '" + o.classInfo->name + "' has no member '" + std::string(name) + "'");
        return *v;
    }

    // Returns the value's raw bits once its type is confirmed; callers convert them. The message
    // calls a type other than the first two a date-time, so a fourth type needs its own wording.
    static std::uint64_t primitive(const NrbfValue& v, PrimitiveType type, std::string_view name) {
        if (v.kind != NrbfValue::Kind::Primitive || v.type != type) {
            const char* wanted = type == PrimitiveType::Boolean ? "a boolean"
                                 : type == PrimitiveType::Int32 ? "a 32-bit integer"
                                                                : "a date-time";
            throw NrbfError(v.offset, "member '" + std::string(name) + "' is not " + wanted);
        }
        return v.bits;
    }

    // Keeps the low 32 bits and reads them as signed: 0xFFFFFFFF becomes -1.
    static std::int32_t int32(const NrbfValue& v, std::string_view name) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(primitive(v, PrimitiveType::Int32, name)));
    }

    // Follows a reference to an object of the wanted kind. A wrong kind is reported at the
    // reference rather than at the object it leads to.
    const NrbfObject& object(const NrbfValue& v, NrbfObject::Kind kind, std::string_view name) const {
        if (v.kind != NrbfValue::Kind::Reference) {
            throw NrbfError(v.offset, "member '" + std::string(name) + "' does not refer to an object");
        }
        const NrbfObject& o = g_.at(v.id, v.offset);
        if (o.kind != kind)
            throw NrbfError(v.offset,
                            "member '" + std::string(name) + "' refers to the wrong kind of object");
        return o;
    }

    static bool isMapOf(const std::string& name, std::string_view prefix) {
        return name.starts_with(prefix) && name.find(kBooleanArg) != std::string::npos;
    }

    IntBoolMap map(const NrbfValue& v, std::string_view name) const {
        const NrbfObject& m = object(v, NrbfObject::Kind::Class, name);
        if (!isMapOf(m.classInfo->name, kMapPrefix)) {
            throw NrbfError(m.offset, "member '" + std::string(name) + "' is class '" + m.classInfo->name +
                                          "', not a map of integers to booleans");
        }
        const std::int32_t version = int32(member(m, "Version"), "Version");
        const std::int32_t hashSize = int32(member(m, "HashSize"), "HashSize");
        // A negative count is refused here, while one merely too small for the entries passes and
        // is raised by restored.
        if (hashSize < 0) throw NrbfError(m.offset, "a map with " + std::to_string(hashSize) + " buckets");
        std::map<std::int32_t, bool> entries;
        const NrbfValue* pairs = find(m, "KeyValuePairs");
        // A missing pair array and a null one both mean an empty map; the encoder leaves the
        // member out for unused maps.
        if (pairs && pairs->kind != NrbfValue::Kind::Null) {
            const NrbfObject& array = object(*pairs, NrbfObject::Kind::Array, "KeyValuePairs");
            for (const NrbfValue& e : array.values) {
                const NrbfObject& pair = object(e, NrbfObject::Kind::Class, "KeyValuePairs");
                if (!isMapOf(pair.classInfo->name, kPairPrefix)) {
                    throw NrbfError(pair.offset, "a map entry is class '" + pair.classInfo->name + "'");
                }
                const std::int32_t key = int32(member(pair, "key"), "key");
                const bool value = primitive(member(pair, "value"), PrimitiveType::Boolean, "value") != 0;
                // emplace leaves an existing key untouched and reports it, so a repeated key fails
                // instead of one value silently winning.
                if (!entries.emplace(key, value).second) {
                    throw NrbfError(pair.offset, "map '" + std::string(name) + "' holds key " +
                                                     std::to_string(key) + " twice");
                }
            }
        }
        return IntBoolMap::restored(std::move(entries), version, hashSize);
    }

    const NrbfGraph& g_;
};

}  // namespace

std::vector<std::uint8_t> InventoryCodec::encode(const Inventory& inventory) {
    return Encoder().run(inventory);
}

Inventory InventoryCodec::decode(std::span<const std::uint8_t> bytes) {
    // Held in a named local because Decoder keeps only a reference to it.
    const NrbfGraph graph = NrbfReader::read(bytes);
    return Decoder(graph).run();
}

}  // namespace jelly::appearance
