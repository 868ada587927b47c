#include <gtest/gtest.h>

#include "lobby_fixture.h"

namespace jelly::lobby::testing {
namespace {
}  // namespace
}  // namespace jelly::lobby::testing
