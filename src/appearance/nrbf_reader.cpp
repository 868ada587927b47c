/*
 * Parses a binary object stream into an NrbfGraph in one forward pass. The top-level loop hands
 * object records to readObjectRecord, which picks readClass or readArray; their members and
 * elements come back through readValueRecord, which may call readObjectRecord again one level
 * deeper. These methods share the cursor in_, the graph being filled, the class layouts in
 * metadata_ and the list references_. References may point forward, so they are checked only after
 * the end record. A fault found here is thrown as NrbfError, so the caller gets a complete graph
 * or none.
 */
#include "appearance/nrbf_reader.h"

#include <string>

#include "appearance/nrbf_error.h"

namespace jelly::appearance {

namespace {

// Largest tick count of a date-time: the last 100-ns step of the year 9999.
constexpr std::uint64_t kMaxTicks = 3155378975999999999ull;

std::string kindName(std::uint8_t k) {
    return "record kind " + std::to_string(k);
}

// The kinds readClass handles. The top-level loop and readValueRecord both use this test, so a
// class record is accepted in either place.
bool isClassRecord(RecordKind k) {
    return k == RecordKind::ClassWithId || k == RecordKind::SystemClassWithMembers ||
           k == RecordKind::ClassWithMembers || k == RecordKind::SystemClassWithMembersAndTypes ||
           k == RecordKind::ClassWithMembersAndTypes;
}

bool isArrayRecord(RecordKind k) {
    return k == RecordKind::BinaryArray || k == RecordKind::ArraySinglePrimitive ||
           k == RecordKind::ArraySingleObject || k == RecordKind::ArraySingleString;
}

// Bytes a primitive takes at least, for bounding counts by the bytes left.
std::size_t minSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // One byte is exact for Boolean, Byte and SByte and a lower bound for the variable-length
        // Char, Decimal and String. readPrimitive also uses this function as the exact width of
        // fixed-size values, so a wrong number here would shift the cursor for the rest of the
        // stream.
        default:
            return 1;
    }
}

}  // namespace

// The offset only serves the error message: it tells where the reference stood, since a missing
// object has no position of its own.
const NrbfObject& NrbfGraph::at(std::int32_t id, std::size_t offset) const {
    auto it = objects.find(id);
    if (it == objects.end()) throw NrbfError(offset, "object id " + std::to_string(id) + " never comes");
    return it->second;
}

NrbfGraph NrbfReader::read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxStreamBytes) {
        throw NrbfError(0, "the stream is " + std::to_string(bytes.size()) + " bytes long, more than the " +
                               std::to_string(kMaxStreamBytes) + " accepted");
    }
    // Each call gets its own reader, so ids, class layouts and the value count never carry over
    // from one stream to the next.
    NrbfReader reader(bytes);
    return reader.run();
}

NrbfGraph NrbfReader::run() {
    const std::size_t headerAt = in_.offset();
    const std::uint8_t first = in_.u8();
    if (first != static_cast<std::uint8_t>(RecordKind::SerializedStreamHeader)) {
        throw NrbfError(headerAt, "the stream starts with " + kindName(first) + ", not with its header");
    }
    graph_.rootId = in_.i32();
    in_.i32();  // header id: unused by readers
    const std::int32_t major = in_.i32();
    const std::int32_t minor = in_.i32();
    if (major != 1 || minor != 0) {
        throw NrbfError(headerAt, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                                      " is not 1.0");
    }
    for (;;) {
        const std::size_t at = in_.offset();
        // Tested before the kind byte is read, so a stream cut off between two records gets this
        // message.
        if (in_.remaining() == 0) throw NrbfError(at, "the stream ends before its end record");
        const std::uint8_t raw = in_.u8();
        const auto kind = static_cast<RecordKind>(raw);
        if (kind == RecordKind::MessageEnd) break;
        if (kind == RecordKind::BinaryLibrary) {
            readLibrary(at);
        } else if (isClassRecord(kind) || isArrayRecord(kind) || kind == RecordKind::BinaryObjectString) {
            // Top-level records start at depth 0; each member or element below them adds one.
            readObjectRecord(kind, at, 0);
        } else if (raw <= static_cast<std::uint8_t>(RecordKind::ArraySingleString)) {
            // A null (10), for example, is a known kind but has no member or element to fill here.
            // Kinds from 18 up fall through to the unknown case.
            throw NrbfError(at, kindName(raw) + " cannot stand at the top level");
        } else {
            throw NrbfError(at, "unknown " + kindName(raw));
        }
    }
    graph_.endOffset = in_.offset();
    // Resolve every reference once, now that every object is known.
    for (const auto& [id, offset] : references_) graph_.at(id, offset);
    // Offset 1 is where the root id stands in the header, right after the kind byte.
    graph_.at(graph_.rootId, 1);
    // graph_ is a member, not a local, so without the move it would be copied. The reader is spent
    // afterwards.
    return std::move(graph_);
}

// Keeps one budget of members and elements for the whole stream. Input size alone does not bound
// memory, because a null run of a few bytes can stand for very many elements. Since valuesCharged_
// never passes kMaxValues, the subtraction cannot wrap, whereas adding count first could overflow.
void NrbfReader::chargeValues(std::size_t count, std::size_t offset) {
    if (count > kMaxValues - valuesCharged_) {
        throw NrbfError(offset,
                        "more than " + std::to_string(kMaxValues) + " members and elements in the stream");
    }
    valuesCharged_ += count;
}

// Reads an id that a new object is about to take. Zero and ids already in the graph are refused,
// so a reference resolves to exactly one object; negative ids pass.
std::int32_t NrbfReader::readNewId(const char* what) {
    const std::size_t at = in_.offset();
    const std::int32_t id = in_.i32();
    if (id == 0) throw NrbfError(at, std::string(what) + " has object id 0");
    if (graph_.objects.count(id) != 0) {
        throw NrbfError(at, std::string(what) + " repeats object id " + std::to_string(id));
    }
    return id;
}

NrbfObject& NrbfReader::store(std::int32_t id, NrbfObject object) {
    // emplace keeps the existing entry when the id is taken, so callers must get the id from
    // readNewId first.
    return graph_.objects.emplace(id, std::move(object)).first->second;
}

// Libraries live in their own map, so a library id may equal an object id without a clash.
void NrbfReader::readLibrary(std::size_t offset) {
    const std::int32_t id = in_.i32();
    std::string name = in_.lengthPrefixedString();
    if (!graph_.libraries.emplace(id, std::move(name)).second) {
        throw NrbfError(offset, "library id " + std::to_string(id) + " is declared twice");
    }
}

std::int32_t NrbfReader::readObjectRecord(RecordKind kind, std::size_t offset, int depth) {
    // Bounds the recursion, and with it the call stack, when records nest inside one another. A
    // depth equal to the limit is still accepted.
    if (depth > kMaxDepth)
        throw NrbfError(offset, "records nested more than " + std::to_string(kMaxDepth) + " deep");
    if (isClassRecord(kind)) return readClass(kind, offset, depth);
    if (isArrayRecord(kind)) return readArray(kind, offset, depth);
    // Callers pass only class, array and string kinds, so what is left here is a string.
    const std::int32_t id = readNewId("a string");
    NrbfObject s;
    s.kind = NrbfObject::Kind::String;
    s.record = kind;
    s.offset = offset;
    s.text = in_.lengthPrefixedString();
    store(id, std::move(s));
    return id;
}

PrimitiveType NrbfReader::readPrimitiveType(bool forArray) {
    const std::size_t at = in_.offset();
    const std::uint8_t t = in_.u8();
    // Accepts 1 to 16 except 4. String (18) passes only as the element type of a primitive array,
    // and Null (17) is refused in both cases.
    const bool valid = t >= 1 && t <= 16 && t != 4;
    if (!valid && !(forArray && t == static_cast<std::uint8_t>(PrimitiveType::String))) {
        throw NrbfError(at, "unknown primitive type " + std::to_string(t));
    }
    return static_cast<PrimitiveType>(t);
}

// Reads the name, the member count, the member names and, for the two kinds that carry them, the
// member types. A library id, where the kind has one, follows these and is left for readClass.
std::shared_ptr<NrbfClassInfo> NrbfReader::readClassInfo(RecordKind kind) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = in_.lengthPrefixedString();
    const std::size_t at = in_.offset();
    const std::int32_t count = in_.i32();
    // Every member name takes at least one byte, so a count beyond the bytes left is a lie.
    if (count < 0 || static_cast<std::size_t>(count) > in_.remaining()) {
        throw NrbfError(at, "class '" + info->name + "' claims " + std::to_string(count) + " members with " +
                                std::to_string(in_.remaining()) + " bytes left");
    }
    info->memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) info->memberNames.push_back(in_.lengthPrefixedString());
    if (kind == RecordKind::SystemClassWithMembersAndTypes || kind == RecordKind::ClassWithMembersAndTypes) {
        readMemberTypes(*info);
    }
    return info;
}

// The stream holds all the type bytes first and then the extra details of those members that need
// them, hence two passes. For members of types 0, 1 and 4 it reads three bytes, then a primitive
// type for the first, nothing for the second, and a class name and library id for the third.
void NrbfReader::readMemberTypes(NrbfClassInfo& info) {
    const std::size_t n = info.memberNames.size();
    info.memberTypes.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = in_.offset();
        const std::uint8_t t = in_.u8();
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw NrbfError(at, "unknown member type " + std::to_string(t));
        }
        info.memberTypes.push_back(static_cast<BinaryType>(t));
    }
    // Both lists get a slot for every member, so index i means the same member in all of them even
    // when it has no detail.
    info.memberPrimitives.assign(n, PrimitiveType::Null);
    info.memberClassNames.assign(n, std::string());
    for (std::size_t i = 0; i < n; ++i) {
        switch (info.memberTypes[i]) {
            case BinaryType::Primitive:
                info.memberPrimitives[i] = readPrimitiveType(false);
                break;
            case BinaryType::PrimitiveArray:
                info.memberPrimitives[i] = readPrimitiveType(true);
                break;
            case BinaryType::SystemClass:
                info.memberClassNames[i] = in_.lengthPrefixedString();
                break;
            case BinaryType::Class:
                info.memberClassNames[i] = in_.lengthPrefixedString();
                in_.i32();  // the member class's library: resolved by the member's own record
                break;
            default:
                break;
        }
    }
}

std::int32_t NrbfReader::readClass(RecordKind kind, std::size_t offset, int depth) {
    const std::int32_t id = readNewId("a class record");
    std::shared_ptr<const NrbfClassInfo> info;
    if (kind == RecordKind::ClassWithId) {
        const std::size_t at = in_.offset();
        const std::int32_t metadataId = in_.i32();
        // Layouts are keyed by the object id of the class record that had them, and only records
        // already read are found.
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) {
            throw NrbfError(at, "a class record points back to id " + std::to_string(metadataId) +
                                    ", which is no earlier class");
        }
        info = it->second;
    } else {
        auto fresh = readClassInfo(kind);
        // Only the non-system kinds carry a library id.
        if (kind == RecordKind::ClassWithMembers || kind == RecordKind::ClassWithMembersAndTypes) {
            const std::size_t at = in_.offset();
            const std::int32_t library = in_.i32();
            if (graph_.libraries.count(library) == 0) {
                throw NrbfError(at, "class '" + fresh->name + "' names library id " +
                                        std::to_string(library) + ", which is not declared before it");
            }
            fresh->libraryId = library;
        }
        info = fresh;
    }
    // Registered before the members are read, so a nested object of the same class, such as the
    // next node of a list, can already point back to this id. Records that borrowed a layout are
    // registered too and can be pointed to in turn.
    metadata_[id] = info;
    // Charged before readMembers reserves room for the values, so an exhausted budget stops the
    // read before that allocation.
    chargeValues(info->memberNames.size(), offset);
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.record = kind;
    object.offset = offset;
    object.classInfo = info;
    // Store first so that a nested record cannot reuse this id.
    NrbfObject& stored = store(id, std::move(object));
    std::vector<NrbfValue> values;
    readMembers(*info, values, depth);
    // The map holds node-stable references, so the object is still there after nested inserts.
    stored.values = std::move(values);
    return id;
}

void NrbfReader::readMembers(const NrbfClassInfo& info, std::vector<NrbfValue>& values, int depth) {
    const std::size_t n = info.memberNames.size();
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Without types, every member is a record of its own.
        const BinaryType type = info.memberTypes.empty() ? BinaryType::Object : info.memberTypes[i];
        // A primitive member is stored as its bare bytes, with no kind byte in front; reading it
        // as a record would take data for a kind.
        if (type == BinaryType::Primitive) {
            values.push_back(readPrimitive(info.memberPrimitives[i]));
            continue;
        }
        // Only arrays use the run length. With inArray false a null run throws, so this stays 0
        // and each member takes exactly one value.
        std::size_t nullRun = 0;
        values.push_back(readValueRecord(depth + 1, false, nullRun));
    }
}

std::int32_t NrbfReader::readArray(RecordKind kind, std::size_t offset, int depth) {
    const std::int32_t id = readNewId("an array");
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::size_t count = 0;
    const std::size_t countAt = in_.offset();
    if (kind == RecordKind::BinaryArray) {
        const std::size_t shapeAt = in_.offset();
        const std::uint8_t shape = in_.u8();
        if (shape > 5) throw NrbfError(shapeAt, "unknown array shape " + std::to_string(shape));
        const std::size_t rankAt = in_.offset();
        const std::int32_t rank = in_.i32();
        if (rank < 1 || rank > 32) throw NrbfError(rankAt, "array rank " + std::to_string(rank));
        count = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
            const std::size_t at = in_.offset();
            const std::int32_t len = in_.i32();
            if (len < 0) throw NrbfError(at, "negative array length " + std::to_string(len));
            // Dividing the limit keeps the product from ever exceeding kMaxValues, so the
            // multiplication cannot overflow. Lengths 3 and 4 give 12 elements; a length of 0
            // makes the total 0 and skips the division.
            if (len != 0 && count > kMaxValues / static_cast<std::size_t>(len)) {
                throw NrbfError(at, "array has more than " + std::to_string(kMaxValues) + " elements");
            }
            count *= static_cast<std::size_t>(len);
        }
        // Shapes 3 to 5 carry one 32-bit lower bound per dimension, so rank 2 skips 8 bytes. The
        // bounds are not kept: elements are stored as one flat list.
        if (shape >= 3) in_.skip(4 * static_cast<std::size_t>(rank));  // lower bounds
        const std::size_t typeAt = in_.offset();
        const std::uint8_t t = in_.u8();
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw NrbfError(typeAt, "unknown element type " + std::to_string(t));
        }
        type = static_cast<BinaryType>(t);
        if (type == BinaryType::Primitive) primitive = readPrimitiveType(false);
        // For these element types the details are read only to move the cursor past them; each
        // element is a record that describes itself.
        if (type == BinaryType::PrimitiveArray) readPrimitiveType(true);
        if (type == BinaryType::SystemClass) in_.lengthPrefixedString();
        if (type == BinaryType::Class) {
            in_.lengthPrefixedString();
            in_.i32();
        }
    } else {
        const std::int32_t len = in_.i32();
        if (len < 0) throw NrbfError(countAt, "negative array length " + std::to_string(len));
        count = static_cast<std::size_t>(len);
        // Object and string arrays keep the default type Object, so their elements are read as
        // records.
        if (kind == RecordKind::ArraySinglePrimitive) {
            type = BinaryType::Primitive;
            primitive = readPrimitiveType(false);
        }
    }
    // With 16 bytes left, four Int32 values fit and a claim of five throws. Arrays of records are
    // not tested this way, because one short null run can fill many elements; chargeValues limits
    // those.
    if (type == BinaryType::Primitive && count > in_.remaining() / minSize(primitive)) {
        throw NrbfError(countAt, "an array of " + std::to_string(count) + " values runs past the end");
    }
    chargeValues(count, countAt);
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.record = kind;
    object.offset = offset;
    NrbfObject& stored = store(id, std::move(object));
    std::vector<NrbfValue> elements;
    readElements(count, type, primitive, elements, depth);
    stored.values = std::move(elements);
    return id;
}

void NrbfReader::readElements(std::size_t count, BinaryType type, PrimitiveType primitive,
                              std::vector<NrbfValue>& out, int depth) {
    out.reserve(count);
    // Counts filled slots, not records, because one null run fills several. With a count of 5, one
    // reference followed by a run of 4 nulls ends the loop after two records.
    while (out.size() < count) {
        if (type == BinaryType::Primitive) {
            out.push_back(readPrimitive(primitive));
            continue;
        }
        const std::size_t at = in_.offset();
        std::size_t nullRun = 0;
        NrbfValue v = readValueRecord(depth + 1, true, nullRun);
        // A single null record also reports no run and is stored here as one Null value.
        if (nullRun == 0) {
            out.push_back(std::move(v));
            continue;
        }
        // The loop condition keeps out.size() below count, so the subtraction cannot wrap.
        if (nullRun > count - out.size()) {
            throw NrbfError(at, "a run of " + std::to_string(nullRun) + " nulls overruns the array's " +
                                    std::to_string(count - out.size()) + " remaining elements");
        }
        v.kind = NrbfValue::Kind::Null;
        // All the nulls of a run share the offset of the run's record.
        out.insert(out.end(), nullRun, v);
    }
}

NrbfValue NrbfReader::readValueRecord(int depth, bool inArray, std::size_t& nullRun) {
    // A library declaration may stand in front of a value. It is stored and the loop reads on
    // until a record yields the value itself.
    for (;;) {
        const std::size_t at = in_.offset();
        const std::uint8_t raw = in_.u8();
        const auto kind = static_cast<RecordKind>(raw);
        NrbfValue v;
        v.offset = at;
        switch (kind) {
            case RecordKind::BinaryLibrary:
                readLibrary(at);
                continue;
            case RecordKind::MemberReference:
                v.kind = NrbfValue::Kind::Reference;
                v.id = in_.i32();
                // The target may come later in the stream, so the id is noted here and looked up
                // once the end record has been read.
                references_.emplace_back(v.id, at);
                return v;
            case RecordKind::ObjectNull:
                return v;
            case RecordKind::ObjectNullMultiple256:
            case RecordKind::ObjectNullMultiple: {
                if (!inArray) throw NrbfError(at, "a run of nulls stands outside an array");
                // The short form has a one-byte count, the other four bytes. Going through uint32
                // turns a count of -1 into 4294967295 instead of sign-extending it to the full
                // width of size_t.
                nullRun = kind == RecordKind::ObjectNullMultiple256 ? in_.u8()
                                                                    : static_cast<std::uint32_t>(in_.i32());
                // A run of 0 must not get through: readElements takes 0 to mean an ordinary value
                // and would add a null that the stream does not hold.
                if (nullRun == 0 || nullRun > kMaxValues) {
                    throw NrbfError(at, "a run of " + std::to_string(nullRun) + " nulls");
                }
                return v;
            }
            case RecordKind::MemberPrimitiveTyped: {
                const PrimitiveType t = readPrimitiveType(false);
                v = readPrimitive(t);
                // readPrimitive sets the offset to the bare value; this moves it back to the
                // record's kind byte, as for the other records.
                v.offset = at;
                return v;
            }
            default:
                break;
        }
        if (isClassRecord(kind) || isArrayRecord(kind) || kind == RecordKind::BinaryObjectString) {
            // The nested object goes into the graph under its own id and the value only refers to
            // it. It needs no entry in references_, since it is stored by the time the call
            // returns.
            v.kind = NrbfValue::Kind::Reference;
            v.id = readObjectRecord(kind, at, depth);
            return v;
        }
        if (raw <= static_cast<std::uint8_t>(RecordKind::ArraySingleString)) {
            throw NrbfError(at, kindName(raw) + " cannot stand as a value");
        }
        throw NrbfError(at, "unknown " + kindName(raw));
    }
}

NrbfValue NrbfReader::readPrimitive(PrimitiveType type) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.type = type;
    v.offset = in_.offset();
    switch (type) {
        // The first UTF-8 byte tells how many more follow: 0x41 stands alone, 0xC3 takes one more,
        // 0xE2 two and 0xF0 three. The bytes are kept as text in the order read.
        case PrimitiveType::Char: {
            const std::uint8_t lead = in_.u8();
            std::size_t extra = 0;
            if (lead >= 0xF0)
                extra = 3;
            else if (lead >= 0xE0)
                extra = 2;
            else if (lead >= 0xC0)
                extra = 1;
            v.text.push_back(static_cast<char>(lead));
            for (std::size_t i = 0; i < extra; ++i) v.text.push_back(static_cast<char>(in_.u8()));
            return v;
        }
        // A decimal is stored as a length-prefixed string, so its digits go to text and bits stays
        // 0.
        case PrimitiveType::Decimal:
        case PrimitiveType::String:
            v.text = in_.lengthPrefixedString();
            return v;
        default:
            break;
    }
    v.bits = in_.uN(minSize(type));
    // The top two bits hold the kind and are masked off first; otherwise a local time, kind 2,
    // would look like a huge tick count and be refused.
    if (type == PrimitiveType::DateTime && (v.bits & 0x3FFFFFFFFFFFFFFFull) > kMaxTicks) {
        throw NrbfError(v.offset, "a date-time beyond the year 9999");
    }
    return v;
}

}  // namespace jelly::appearance
