#pragma once

#include <string>

namespace jelly::devices {

// The scanner's screen templates, kept per client (in its state) and written by whoever builds the match
// scene; an empty one keeps the scanner list's own row template.
struct ScannerScreenIds {
    std::string rowTemplate;
};

}  // namespace jelly::devices
