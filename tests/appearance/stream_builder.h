#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appearance/inventory.h"

namespace jelly::appearance::test {

// How a writer lays out the inventory stream; the defaults are the game's own writer.
struct StreamForm {
    std::string gameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::string coreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    std::string comparerClass = "System.Collections.Generic.GenericEqualityComparer`1";
    bool framework_ids = true;         // look-ups advance the counter; structs get negative ids
    bool always_four_members = false;  // a never-used map still names its pairs (as null)
    bool shared_comparer = true;       // one comparer object for all three maps
};

// Writes the inventory stream record by record, independently of the game's encoder, so the two check each
// other.
std::vector<std::uint8_t> buildInventoryStream(const Inventory& inventory, const StreamForm& form = {});

}  // namespace jelly::appearance::test
