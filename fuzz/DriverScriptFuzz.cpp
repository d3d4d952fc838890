// The headless driver's script parser: any lines are run against one game; each is done or
// refused with a message, as the driver's own run would take it. Commands that write files
// (screenshot) and waits longer than two seconds are left out: they are not parsing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzFolder.h"
#include "game/driver/HeadlessDriver.h"

namespace {
bool Skipped(const std::string& line) {
    std::istringstream in(line);
    std::string cmd, arg;
    in >> cmd >> arg;
    if (cmd == "screenshot") return true;
    if (cmd == "wait" || cmd == "frames") {
        char* end = nullptr;
        double v = std::strtod(arg.c_str(), &end);
        bool parsed = !arg.empty() && end == arg.c_str() + arg.size();
        return parsed && std::fabs(v) > (cmd == "wait" ? 2 : 120);
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed at exit: the engine's own statics may go first.
    static HeadlessDriver* driver = nullptr;
    if (!driver || driver->Finished()) {
        FuzzFolder();
        delete driver;
        HeadlessOptions options;
        options.seed = 3;
        options.prefs = {"isFirstRun=int:0"};
        driver = new HeadlessDriver(options);
    }
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    int lines = 0;
    for (std::string line; lines < 16 && std::getline(script, line) && !driver->Finished(); ++lines) {
        if (Skipped(line)) continue;
        try {
            std::string why = driver->Execute(line, out);
            if (why.size() > 100000) __builtin_trap();
        } catch (const std::exception&) {
            // The driver's run reports these as "line N: failed: ..."
        }
    }
    engine::Debug::ClearEntries();
    return 0;
}
