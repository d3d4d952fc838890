#pragma once
// Preference keys of the shared framework that this game uses; each equals its own name.
namespace BaseKey {
// The stored language index; with "N" appended, the number of languages.
inline constexpr const char* _Language = "_Language";
// Read as an int by the logo size of the fade animations.
inline constexpr const char* _Orientation = "_Orientation";
// The stored ads consent.
inline constexpr const char* _SettingsAdsConsent = "_SettingsAdsConsent";
}  // namespace BaseKey
