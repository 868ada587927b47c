#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "appearance/inventory.h"

namespace jelly::appearance {

// The inventory record as one binary stream: written in the form the game's own writer produces, read from
// that form and from every variant other writers produce.
class InventoryCodec {
  public:
    // The game's own code library, which the Inventory class belongs to.
    static constexpr const char* kGameLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The stream for this record; the bytes depend only on the record.
    static std::vector<std::uint8_t> encode(const Inventory& inventory);
    // The record in the stream; bytes after the end record are ignored. Throws NrbfError when malformed.
    static Inventory decode(std::span<const std::uint8_t> bytes);
};

}  // namespace jelly::appearance
