#include "appearance/inventory_tool.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "appearance/inventory_codec.h"
#include "appearance/inventory_json.h"
#include "appearance/nrbf_error.h"
#include "appearance/nrbf_reader.h"
#include "appearance/save_load.h"
#include "platform/engine/log.h"

namespace jelly::appearance {

int runInventoryTool(const std::optional<std::filesystem::path>& file, bool resave,
                     const engine::Folders& folders, std::ostream& out, std::ostream& err) {
    const std::filesystem::path path = file ? *file : folders.data / SaveLoad::kFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "jelly inventory: " << path.string() << ": no inventory file there\n";
        return 1;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > NrbfReader::kMaxStreamBytes) {
        err << "jelly inventory: " << path.string()
            << ": damaged: " << (ec ? ec.message() : "larger than any inventory record") << "\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        err << "jelly inventory: " << path.string() << ": cannot be read\n";
        return 1;
    }
    Inventory inventory;
    try {
        inventory = InventoryCodec::decode(bytes);
    } catch (const NrbfError& e) {
        err << "jelly inventory: " << path.string() << ": damaged: " << e.what() << "\n";
        return 1;
    }
    out << inventoryToJson(inventory).dump() << "\n";
    if (!resave) return 0;

    engine::Log log("inventory", engine::LogLevel::Error, nullptr);
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    SaveLoad saveLoad(log, folder, path.filename().string(), &NetDateTime::now);
    saveLoad.load(false);
    // The file was read a moment ago; a load that now fails means it changed underneath us, and saving would
    // put a fresh record over it.
    if (log.contains("There was an issue loading inventory") || !saveLoad.save()) {
        err << "jelly inventory: " << path.string() << ": not saved back";
        for (const auto& line : log.lines()) err << ": " << line.text;
        err << "\n";
        return 1;
    }
    return 0;
}

}  // namespace jelly::appearance
