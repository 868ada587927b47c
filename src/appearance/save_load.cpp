#include "appearance/save_load.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "appearance/inventory_codec.h"
#include "appearance/nrbf_error.h"
#include "appearance/nrbf_reader.h"

namespace jelly::appearance {

namespace {

// The whole file, or an error message; a file past the stream limit is not read in full.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return {};
    }
    std::vector<std::uint8_t> bytes;
    std::array<char, 4096> chunk{};
    while (in) {
        in.read(chunk.data(), chunk.size());
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
        // One byte past the limit is enough for the reader to reject it.
        if (bytes.size() > NrbfReader::kMaxStreamBytes) break;
    }
    if (in.bad()) error = "cannot read " + path.string();
    return bytes;
}

}  // namespace

SaveLoad::SaveLoad(engine::Log& log, std::filesystem::path dataFolder, Clock clock)
    : SaveLoad(log, std::move(dataFolder), kFileName, std::move(clock)) {}

SaveLoad::SaveLoad(engine::Log& log, std::filesystem::path dataFolder, std::string fileName, Clock clock)
    : log_(log), file_(std::move(dataFolder) / fileName), clock_(std::move(clock)) {
    savedGame.inventory = Inventory::fresh(clock_());
}

std::filesystem::path SaveLoad::damagedCopy() const {
    std::filesystem::path bad = file_;
    bad += ".bad";
    return bad;
}

std::string SaveLoad::takeProblem() {
    if (problemTaken_ || problem_.empty()) return {};
    problemTaken_ = true;
    return problem_;
}

bool SaveLoad::save() {
    if (!savingAllowed_) return false;
    const std::vector<std::uint8_t> bytes = InventoryCodec::encode(savedGame.inventory);
    // Written beside the file and renamed over it, so a crash or a full disk never leaves half a record.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot create " + temp.string();
        } else {
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) error = "cannot write " + temp.string();
        }
    }
    if (error.empty()) {
        std::filesystem::rename(temp, file_, ec);
        if (ec) error = "cannot replace " + file_.string() + ": " + ec.message();
    }
    if (error.empty()) return true;
    std::filesystem::remove(temp, ec);
    log_.warning("There was an issue saving inventory" + error);
    return false;
}

void SaveLoad::load(bool /*initialLoad*/) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::string error;
    const std::vector<std::uint8_t> bytes = readFile(file_, error);
    bool damaged = false;
    if (error.empty()) {
        try {
            savedGame.inventory = InventoryCodec::decode(bytes);
        } catch (const NrbfError& e) {
            error = e.what();
            damaged = true;
        }
    }
    if (!error.empty()) {
        savedGame = SavedGame{Inventory::fresh(clock_())};
        log_.warning("There was an issue loading inventory" + error);
    }
    if (damaged) {
        // The next save replaces the file, so the damaged one is copied first for the player to look at.
        // Written from the bytes in hand; a file too long to have been read whole is copied instead.
        bool kept = false;
        if (bytes.size() > NrbfReader::kMaxStreamBytes) {
            kept = std::filesystem::copy_file(file_, damagedCopy(),
                                              std::filesystem::copy_options::overwrite_existing, ec);
        } else {
            std::ofstream copy(damagedCopy(), std::ios::binary | std::ios::trunc);
            copy.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            copy.flush();
            kept = static_cast<bool>(copy);
        }
        if (!kept) log_.warning("The damaged inventory file could not be kept as " + damagedCopy().string());
    } else if (!error.empty() && savingAllowed_) {
        // A file that is there but cannot be read may hold a good record: it is never saved over.
        savingAllowed_ = false;
        problem_ = "Your inventory file " + file_.string() +
                   " cannot be read (check its permissions). The game goes on, but nothing is saved to it "
                   "until the next start.";
        log_.error(problem_);
    }
    for (IntBoolMap* map : {&savedGame.inventory.hats, &savedGame.inventory.heads}) {
        const IntBoolMap before = *map;
        for (const auto& [key, owned] : before.entries()) {
            if (!owned) map->set(key, true);
        }
    }
}

void SaveLoad::unlockHat(int id) {
    savedGame.inventory.hats.set(id, true);
    save();
}

void SaveLoad::unlockHead(int id, bool isFree) {
    savedGame.inventory.heads.set(id, true);
    if (isFree) savedGame.inventory.freeHeads.set(id, true);
    save();
}

}  // namespace jelly::appearance
