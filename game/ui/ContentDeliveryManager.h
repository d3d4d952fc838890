#pragma once
// Shared visual content set by the scene: the battle portrait of each creature kind, the
// interface font and the two icons of the play/pause button. Reached as gm->contentManager;
// the start-up chain only links it ("CM..."). Sprites and fonts are names of the render
// layer's libraries; an empty name is "none".
#include <string>
#include <vector>

#include "game/core/GameComponent.h"
#include "game/core/UnitType.h"

// A battle portrait of one creature kind.
struct UnitSprite {
    UnitType type = UnitType::MOUSE;
    std::string sprite;
};

class ContentDeliveryManager : public GameComponent {
public:
    enum class ContentType { BACKGROUND = 0, BACK = 1, DECK = 2 };

    void Initialize();

    // The first entry of that kind, in list order; "" when there is none.
    std::string GetBattleUnitSprite(UnitType unitType) const;
    const std::string& GetMainFont() const { return mainFont; }
    const std::string& GetPauseSprite() const { return _pauseSprite; }
    const std::string& GetPlaySprite() const { return _playSprite; }

    // Scene configuration.
    void SetContent(std::string pauseSprite, std::string playSprite, std::string font, std::vector<UnitSprite> units);

private:
    std::string _pauseSprite;
    std::string _playSprite;
    std::string mainFont;
    std::vector<UnitSprite> _unitSprites;
};
