#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jelly::appearance::test {

// One way a real inventory file gets damaged, and the words the reader's message must hold.
struct DamageCase {
    std::string name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string message;
};

// The damage cases, each applied to a fresh record as the game writes it.
std::vector<DamageCase> damageCases();
// A fresh record's file as the game writes it.
std::vector<std::uint8_t> realFile();

}  // namespace jelly::appearance::test
