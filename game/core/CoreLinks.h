#pragma once
// The core's calls into the managers and boards that the subsystems above it build: the start-up
// chain's Initialize steps, the first-run and main-board starts, the reward, the error sink's
// report and dialog, the font and the settings rows' sounds. Declared here and defined in
// game/scene, which knows every part, so the core never includes the folders built on it. Each
// call acts on the part as the caller would with the part in hand; a missing part fails as a
// reference to a missing object does.
#include <string>

class GameManager;

class CoreLinks {
public:
    // The start-up chain, in the order the GameManager calls them.
    static void InitializeAnalytics(GameManager& gm);
    static void InitializeContent(GameManager& gm);
    static void InitializeDialogs(GameManager& gm);
    static void InitializeSounds(GameManager& gm);
    static void InitializeAppReview(GameManager& gm);
    static void StartTutorial(GameManager& gm);
    static void LoadMainBoard(GameManager& gm);
    static void LoadPreviousDay(GameManager& gm);
    static void SessionEnd(GameManager& gm);

    // The content tables' main font.
    static std::string MainFont(GameManager& gm);

    // The error sink's analytics event and error dialog.
    static void ErrorEvent(GameManager& gm, const std::string& logString, const std::string& type);
    static void ShowError(GameManager& gm, const std::string& errorText);

    // The settings rows' sound switches and click.
    static void ChangeSound(GameManager& gm, bool on);
    static void ChangeMusic(GameManager& gm, bool on);
    static void PlayButtonSound(GameManager& gm);
};
