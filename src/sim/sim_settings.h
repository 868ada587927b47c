#pragma once

#include <map>
#include <string>
#include <vector>

namespace jelly::sim {

// Room settings from "KEY=VALUE" texts, checked against the thirteen room rules and their ranges.
class SimSettings {
  public:
    // The values by key, or an empty map and the reason in error.
    static std::map<std::string, float> parse(const std::vector<std::string>& texts, std::string& error);
};

}  // namespace jelly::sim
