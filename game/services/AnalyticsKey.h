/*
 * Holds the fixed strings that the analytics code sends or stores, as inline constants that many
 * sources can include without duplicate definitions. Some preference keys and parameters differ
 * only in the case of a letter, so take care which one a call uses.
 */
#pragma once
// Event names, parameter names and preference keys of the analytics reports. The values are
// what the services receive and what the preference store holds; do not rename them.
namespace AnalyticsKey {
// Preference keys.
inline constexpr const char* SessionID = "SessionID";
// The game number, read as 0 when nothing is stored; the parameter _param_gameId carries it in the
// full base.
inline constexpr const char* GameID = "GameID";
// Written once, by the first report that works out the days, and from then on only read by
// AnalyticsManager.
inline constexpr const char* FirstRunDate = "FirstRunDate";
// Read at session end and sent as _param_SessionGameCount.
inline constexpr const char* SessionGameCount = "SessionGameCount";
// Events.
inline constexpr const char* action_GameStart = "GameStart";
inline constexpr const char* action_GameEnd = "GameEnd";
inline constexpr const char* action_GameWin = "GameWin";
inline constexpr const char* action_SessionEnd = "SessionEnd";
// The text sent differs from the constant's name here, as it does for action_RewardedAdShow and
// _param_endGameType.
inline constexpr const char* action_SessionStart = "NewSessionStart";
inline constexpr const char* action_ApplicationQuit = "ApplicationQuit";
inline constexpr const char* action_RewardedAdShow = "RewardedYES";
inline constexpr const char* action_FacebookClick = "facebookClick";
inline constexpr const char* action_PrivacyClick = "privacyClick";
inline constexpr const char* action_OtherGamesClick = "otherGamesClick";
inline constexpr const char* action_BuyAxe = "buyAxe";
inline constexpr const char* action_CampLevelUp = "CampLevelUp";
inline constexpr const char* action_NewDay = "NewDay";
inline constexpr const char* action_LoadPreviousDay = "LoadPreviousDay";
inline constexpr const char* action_LooseBattle = "LooseBattle";
inline constexpr const char* action_WinBattle = "WinBattle";
inline constexpr const char* action_Error = "errors";
inline constexpr const char* _tutorialOpen = "tutorialOpen";
// The leading underscore is part of the event name that is sent.
inline constexpr const char* _RestartFromSettings = "_RestartFromSettings";
// Parameters.
inline constexpr const char* _param_dayAfterFirstRun = "dayAfterFirstRun";
inline constexpr const char* _param_sessionID = "sessionID";
inline constexpr const char* _param_gameId = "gameId";
inline constexpr const char* _param_errorLogString = "errorLogString";
inline constexpr const char* _param_errorType = "errorType";
inline constexpr const char* _param_SessionGameCount = "sessionGameCount";
// LevelUP uses this string twice, as the event name and as the parameter name.
inline constexpr const char* _param_level = "level";
inline constexpr const char* _param_rewardedsource = "EwardedWindow";
inline constexpr const char* _param_endGameType = "endGameReason";
inline constexpr const char* _param_FromSetting = "FromSetting";
inline constexpr const char* _param_FromEndGame = "FromEndGame";
inline constexpr const char* _param_endGameEnemy = "endGameEnemy";
inline constexpr const char* _param_day = "day";
}  // namespace AnalyticsKey
