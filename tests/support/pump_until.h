#pragma once

namespace jelly::test {

// For harnesses run on the wall clock (real sockets, real servers): `now` reads the harness's clock in
// seconds and `pump` runs one round of everything. Pumps until `condition` holds; false when `seconds` pass
// first. The condition is asked before the first round, so one that already holds costs no pump.
template <class Now, class Pump, class Condition>
bool pumpUntil(Now now, Pump pump, Condition condition, double seconds) {
    const double deadline = now() + seconds;
    while (!condition()) {
        if (now() > deadline) return false;
        pump();
    }
    return true;
}

// Pumps for `seconds` on the harness's clock regardless (for checks that something does not happen).
template <class Now, class Pump>
void pumpFor(Now now, Pump pump, double seconds) {
    const double end = now() + seconds;
    while (now() < end) pump();
}

}  // namespace jelly::test
