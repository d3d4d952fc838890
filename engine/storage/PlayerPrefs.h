#pragma once
// The preference store as game code reads it: int, float and string values by key, with a
// presence test and deletion. Every write is durable when the call returns, unless the file
// refuses it (a full disk, a lock): then the store holds it in memory and saves it as soon as the
// file takes writes again (see PreferenceStore). The static calls go
// to the store opened last with Open (the app opens one file in the data folder; tests open a
// temporary file or ":memory:").
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at path and makes it the current one. A file that is not a
    // readable preference store is moved aside and a fresh one is used (see PreferenceStore).
    static void Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    // The current store; when none was opened, an in-memory one is opened on first use.
    static PreferenceStore& Store();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Several writes made durable together (see PreferenceStore::Batch).
    static void Batch(const std::function<void()>& writes);
    // Every stored entry, ordered by key.
    static std::vector<PreferenceEntry> Entries();
};

}  // namespace engine
