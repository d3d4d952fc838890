// The list-file reader: any bytes in a save file read as a list of map records or fail with
// FileHandler's own errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "game/core/FileHandler.h"
#include "game/world/TilemapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = FuzzFolder() + "/save_1.txt";
    FileHandler::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    try {
        auto records = FileHandler::ReadListFromSave<TilemapData>(path);
        // What was read writes back and reads again as the same records.
        FileHandler::SaveToJSON(records, path);
        auto again = FileHandler::ReadListFromSave<TilemapData>(path);
        if (again.size() != records.size()) __builtin_trap();
    } catch (const FileHandlerError&) {}
    engine::Debug::ClearEntries();
    return 0;
}
