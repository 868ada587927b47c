#include "stream_builder.h"

#include <deque>
#include <optional>
#include <utility>

namespace jelly::appearance::test {

namespace {

class Builder {
  public:
    explicit Builder(const StreamForm& f) : f_(f) {
        // This tail closes the bracket of one type argument; the last bracket of each full name
        // closes the argument list.
        const std::string core = ", " + f.coreLibrary + "]";
        mapType_ =
            "System.Collections.Generic.Dictionary`2[[System.Int32" + core + ",[System.Boolean" + core + "]";
        pairType_ = "System.Collections.Generic.KeyValuePair`2[[System.Int32" + core + ",[System.Boolean" +
                    core + "]";
        comparerType_ = f.comparerClass + "[[System.Int32" + core + "]";
    }

    std::vector<std::uint8_t> run(const Inventory& inv) {
        const int root = fresh();
        const int lib = fresh();
        b(0x00);
        i32(root);
        i32(-1);
        i32(1);
        i32(0);
        b(0x0C);
        i32(lib);
        lps(f_.gameLibrary);
        b(0x05);
        i32(root);
        lps("Inventory");
        i32(10);
        for (const char* n : {"hats", "heads", "FreeHeads", "isAppReview", "ads", "leaveDateTime",
                              "reloadTimes", "reloadTimesReview", "exitButtonPressed", "ComeBackTimes"}) {
            lps(n);
        }
        for (int t : {3, 3, 3, 0, 0, 0, 0, 0, 0, 0}) b(t);
        lps(mapType_);
        lps(mapType_);
        lps(mapType_);
        for (int t : {1, 8, 13, 8, 8, 8, 8}) b(t);
        i32(lib);
        std::deque<std::pair<int, const IntBoolMap*>> maps;
        for (const IntBoolMap* m : {&inv.hats, &inv.heads, &inv.freeHeads}) {
            maps.emplace_back(fresh(), m);
            b(0x09);
            i32(maps.back().first);
        }
        b(inv.isAppReview ? 1 : 0);
        i32(inv.ads);
        u64(inv.leaveDateTime.raw());
        i32(inv.reloadTimes);
        i32(inv.reloadTimesReview);
        i32(inv.exitButtonPressed);
        i32(inv.comeBackTimes);

        std::vector<int> comparers;
        std::vector<std::pair<int, const IntBoolMap*>> arrays;
        std::optional<int> fourMeta, threeMeta;
        std::optional<int> comparer;
        for (const auto& [id, m] : maps) {
            const bool used = m->size() > 0 || m->hashSize() > 0;
            const bool four = used || f_.always_four_members;
            std::optional<int>& meta = four ? fourMeta : threeMeta;
            if (meta) {
                b(0x01);
                i32(id);
                i32(*meta);
            } else {
                meta = id;
                b(0x04);
                i32(id);
                lps(mapType_);
                i32(four ? 4 : 3);
                lps("Version");
                lps("Comparer");
                lps("HashSize");
                if (four) lps("KeyValuePairs");
                b(0);
                b(3);
                b(0);
                if (four) b(3);
                b(8);
                lps(comparerType_);
                b(8);
                if (four) lps(pairType_ + "[]");
            }
            i32(m->version());
            int comparerId = 0;
            if (comparer && f_.shared_comparer) {
                comparerId = *comparer;
                lookup();
            } else {
                comparerId = fresh();
                comparer = comparerId;
                comparers.push_back(comparerId);
            }
            b(0x09);
            i32(comparerId);
            i32(m->hashSize());
            if (four && used) {
                arrays.emplace_back(fresh(), m);
                b(0x09);
                i32(arrays.back().first);
            } else if (four) {
                b(0x0A);
            }
        }
        for (int id : comparers) {
            b(0x04);
            i32(id);
            lps(comparerType_);
            i32(0);
        }
        std::optional<int> pairMeta;
        for (const auto& [id, m] : arrays) {
            b(0x07);
            i32(id);
            b(0);
            i32(1);
            i32(static_cast<int>(m->size()));
            b(3);
            lps(pairType_);
            for (const auto& [key, value] : m->entries()) {
                const int pairId = f_.framework_ids ? -fresh() : fresh();
                if (pairMeta) {
                    b(0x01);
                    i32(pairId);
                    i32(*pairMeta);
                } else {
                    pairMeta = pairId;
                    b(0x04);
                    i32(pairId);
                    lps(pairType_);
                    i32(2);
                    lps("key");
                    lps("value");
                    b(0);
                    b(0);
                    b(8);
                    b(1);
                }
                i32(key);
                b(value ? 1 : 0);
            }
        }
        b(0x0B);
        return std::move(out_);
    }

  private:
    int fresh() { return ++counter_; }
    void lookup() {
        if (f_.framework_ids) ++counter_;
    }
    void b(int v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void i32(std::int32_t v) {
        // Low byte first. The unsigned cast keeps the shift well defined for negative ids: -12
        // becomes F4 FF FF FF.
        for (int k = 0; k < 4; ++k) b(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
    }
    void u64(std::uint64_t v) {
        for (int k = 0; k < 8; ++k) b(static_cast<int>((v >> (8 * k)) & 0xFF));
    }
    // The length goes first, seven bits at a time from the low end, with the high bit set while
    // more follow: 127 takes one byte, and 200 becomes C8 01.
    void lps(const std::string& s) {
        std::size_t n = s.size();
        while (n >= 0x80) {
            b(static_cast<int>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        b(static_cast<int>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    const StreamForm& f_;
    std::string mapType_, pairType_, comparerType_;
    int counter_ = 0;
    std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> buildInventoryStream(const Inventory& inventory, const StreamForm& form) {
    return Builder(form).run(inventory);
}

}  // namespace jelly::appearance::test
