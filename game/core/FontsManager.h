#pragma once
// Holds the interface's main font (from the content manager) and can apply it to the plain
// labels under an object. Created and initialised by the start-up chain ("FNT..."), held in
// gm->fonts. Fonts are names of the render layer's fonts.
#include <string>

namespace engine {
class GameObject;
}

class GameManager;

class FontsManager {
public:
    std::string mainFont;

    // mainFont = the content manager's main font.
    void Initialize();
    // Every descendant of root, depth first in child order; root itself is left alone.
    void SetMainFontForAllObjects(engine::GameObject* root);
    // A plain (not rich) label gets the main font in the normal style; anything else is left.
    void SetFont(engine::GameObject* child);
};
