/*
 * Forwards each call to the listeners of its matching event.
 */
#include "game/core/EventManager.h"

void EventManager::Restart() { OnRestartEvent.Invoke(); }
void EventManager::NewGame() { OnStartNewGameEvent.Invoke(); }
