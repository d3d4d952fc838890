// The map loader: any bytes as the current day's save are loaded by the game's own map manager,
// which answers with a map or the reason there is none, never a crash or a throw; a map that
// loads goes on through the path graph's scan.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "game/core/FileHandler.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/survival/MainBoardControl.h"
#include "game/world/GroundControl.h"
#include "game/world/TilemapManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the engine's own statics may go first at exit.
    static HeadlessDriver* driver = [] {
        FuzzFolder();
        HeadlessOptions options;
        options.seed = 1;
        options.prefs = {"isFirstRun=int:0"};
        return new HeadlessDriver(options);
    }();
    const std::string path = FileHandler::GetSavePath(TilemapManager::SaveFileName(5));
    FileHandler::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
    TilemapManager& maps = *driver->gm()->mainBoard->ground->_mapManager;
    maps.LoadSave(5);
    // Past the rescan's waits (0.2 s), so that every map that loads is also scanned into the
    // path graph and announced.
    driver->scene().StepFrames(15);
    maps.BuildRecords();
    std::filesystem::remove_all(FuzzFolder());
    std::filesystem::create_directories(FuzzFolder());
    engine::Debug::ClearEntries();
    return 0;
}
