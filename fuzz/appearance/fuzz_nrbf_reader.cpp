// Feeds arbitrary bytes to the inventory reader: it must reject them with NrbfError or read a record
// that the writer writes back and the reader reads again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "appearance/inventory_codec.h"
#include "appearance/nrbf_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace jelly::appearance;
    Inventory first;
    try {
        first = InventoryCodec::decode(std::span<const std::uint8_t>(data, size));
    } catch (const NrbfError&) {
        return 0;
    }
    const Inventory again = InventoryCodec::decode(InventoryCodec::encode(first));
    if (!(again == first)) std::abort();
    return 0;
}
