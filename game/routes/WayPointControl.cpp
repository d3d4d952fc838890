#include "game/routes/WayPointControl.h"
