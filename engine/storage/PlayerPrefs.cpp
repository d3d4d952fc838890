/*
 * Forwards static preference calls to one process-wide store. Reads and writes go through Store(),
 * which creates an in-memory store when none is open, so calls made before Open work but their
 * values vanish with that store. Open and Close destroy the current store, so a reference taken
 * from Store() must not be kept across them.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {
std::unique_ptr<PreferenceStore> g_store;
}

void PlayerPrefs::Open(const std::string& path) {
    // The old store closes first, so reopening the same file never holds two connections.
    g_store.reset();
    // If the constructor throws, g_store stays empty and the next access falls back to memory.
    g_store = std::make_unique<PreferenceStore>(path);
}

void PlayerPrefs::Close() { g_store.reset(); }

// Creates nothing itself, but is also true once Store() has made its in-memory fallback.
bool PlayerPrefs::IsOpen() { return g_store != nullptr; }

PreferenceStore& PlayerPrefs::Store() {
    if (!g_store) {
        Debug::LogWarning("Preferences: no store was opened; using one in memory");
        g_store = std::make_unique<PreferenceStore>(":memory:");
    }
    return *g_store;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Batch(const std::function<void()>& writes) { Store().Batch(writes); }
std::vector<PreferenceEntry> PlayerPrefs::Entries() { return Store().Entries(); }

}  // namespace engine
