#pragma once
// Preference keys of the saved game's day counters: the board writes them, and the start-up
// puts back what a damaged store lost of them.
namespace DayKey {
inline constexpr const char* CurrentDay = "CurrentDay";
// The day whose new-day message is open: a restart shows it again instead of losing it.
inline constexpr const char* PendingNewDay = "PendingNewDay";
// The last day whose map and animal files are both on the disk. The counter runs ahead of it
// when a day's file could not be written; no start resumes past it.
inline constexpr const char* LastSavedDay = "LastSavedDay";
// There once the game has started: without it the tutorial starts.
inline constexpr const char* isFirstRun = "isFirstRun";
}  // namespace DayKey
