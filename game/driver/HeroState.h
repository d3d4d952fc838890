#pragma once
// The driver's "hero" state section.
class TobrinControl;

void RegisterHeroState(TobrinControl* hero);
