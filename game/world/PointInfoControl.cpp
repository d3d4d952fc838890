/*
 * Writes a cell's wood count and hours into two labels, then moves and toggles the object that
 * carries them. A null tile changes nothing, and an unset label is skipped.
 */
#include "game/world/PointInfoControl.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "game/world/TileControl.h"

std::string PointInfoControl::FormatNumber(float value) {
    // The shortest text that reads back as the same float, without a trailing ".0".
    char buf[32];
    // 1.5 prints as "2" at precision 1, which reads back differently, so precision 2 gives "1.5".
    // Nine digits restore any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

void PointInfoControl::Show(const TileControl* tile, engine::Vector3 position) {
    if (!tile) return;
    if (_woodText) _woodText->text = std::to_string(tile->woodCount);
    if (_timeText) _timeText->text = FormatNumber(tile->timeOnTile);
    gameObject->SetPosition(position + engine::Vector3(0, 1.5f, 0));
    gameObject->SetActive(_Use);
}

void PointInfoControl::Hide() {
    gameObject->SetActive(false);
    if (_woodText) _woodText->text.clear();
    if (_timeText) _timeText->text.clear();
}
