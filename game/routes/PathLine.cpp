/*
 * Copies a leg's points from a start index on into the line renderer, or leaves the renderer
 * untouched when the setting is off.
 */
#include "game/routes/PathLine.h"

#include <stdexcept>

#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"

void PathLine::OnEnable() { SetGameManagerLink(); }

void PathLine::DrawPath(const engine::ABPath& path, int startIndex) {
    // Every switch is on when the game has no settings part.
    if (gm && gm->settings && !gm->settings->GetBoolValue(SettingItemType::PATHLINE)) return;
    // Of 5 points, start 2 leaves 3 and start 5 an empty line; start 6 throws before the renderer
    // is changed.
    const int count = static_cast<int>(path.vectorPath.size()) - startIndex;
    if (startIndex < 0 || count < 0) throw std::out_of_range("line start beyond the leg");
    auto& line = engine::Require(_line.get(), "line renderer");
    line.SetPositionCount(count);
    for (int j = 0; j < count; ++j) {
        line.SetPosition(j, path.vectorPath[static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(j)]);
        line.SetTextureScale({1, 1});
    }
}
