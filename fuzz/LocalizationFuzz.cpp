// The localization loader: any table text loads into the dictionary or fails with the
// runtime_error its callers expect.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzFolder.h"
#include "game/core/LocalizationData.h"
#include "game/core/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LocalizationManager manager;
    try {
        manager.LoadContent(text);
        for (const auto& [key, phrase] : manager.localizedText)
            if (&manager.GetPhrase(key) == &manager.missingTextString) __builtin_trap();
    } catch (const std::runtime_error&) {}
    engine::Debug::ClearEntries();
    return 0;
}
