#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace jelly::appearance {

// A stream that is not a well-formed inventory record; the message names the byte offset where it went wrong.
class NrbfError : public std::runtime_error {
  public:
    NrbfError(std::size_t offset, const std::string& what)
        : std::runtime_error("at offset " + std::to_string(offset) + ": " + what), offset_(offset) {}

    // The byte offset in the stream at which the fault was found.
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

}  // namespace jelly::appearance
