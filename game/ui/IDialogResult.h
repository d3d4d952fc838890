#pragma once
// The answer interface lives in game/core, where the error sink answers it too; this include keeps
// working for the dialog panels.
#include "game/core/IDialogResult.h"
