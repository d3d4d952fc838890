#pragma once
// What the core asks of the managers and boards that the subsystems above it build: the start-up
// chain's Initialize steps, the first-run and main-board starts, the reward, the error sink's
// report and dialog, the font and the settings rows' sounds. The scene's core builder sets every
// hook on the GameManager, so the core never includes the folders built on it.
#include <functional>
#include <string>

struct CoreLinks {
    // The start-up chain, in the order the GameManager calls them.
    std::function<void()> initializeAnalytics;
    std::function<void()> initializeContent;
    std::function<void()> initializeDialogs;
    std::function<void()> initializeSounds;
    std::function<void()> initializeAppReview;
    std::function<void()> startTutorial;
    std::function<void()> loadMainBoard;
    std::function<void()> loadPreviousDay;
    std::function<void()> sessionEnd;

    // The content tables' main font.
    std::function<std::string()> mainFont;

    // The error sink's analytics event and error dialog.
    std::function<void(const std::string& logString, const std::string& type)> errorEvent;
    std::function<void(const std::string& errorText)> showError;

    // The settings rows' sound switches and click.
    std::function<void(bool on)> changeSound;
    std::function<void(bool on)> changeMusic;
    std::function<void()> playButtonSound;
};
