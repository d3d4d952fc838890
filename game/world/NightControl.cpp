/*
 * Turns game events into timed sequences that write to or clear the cover map. A cover runs from
 * step 1 up to Counter and an uncover from Counter down, both over the cells of StepCells, so with
 * equal bounds one clears what the other wrote. Camp cells come from AreaOf and are passed over
 * only while covering. Initialize has to run before the events can reach the handlers.
 */
#include "game/world/NightControl.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/world/GroundControl.h"

using engine::Vector3Int;

void NightControl::Initialize() {
    SetGameManagerLink();
    auto& events = *engine::Require(gm.get(), "game manager").eventManager;
    events.OnNight.AddListener(this, &NightControl::ShowNightCover);
    events.OnNewDay.AddListener(this, &NightControl::HideNightCover);
    events.EndGameEvent.AddListener(this, &NightControl::FullCover);
    events.OnEvening.AddListener(this, &NightControl::ShowEveningCover);
    events.Reset.AddListener(this, &NightControl::ShowResetCover);
    events.OnMapLoadedEvent.AddListener(this, &NightControl::HideNightCover);
}

int NightControl::CampLevel() { return links.campLevel(); }

void NightControl::ShowNightCover() { StartSequence(CoverSequence(CampLevel(), _nightTile)); }

void NightControl::ShowEveningCover() {
    // Without a game manager this does not count as a first run, so the evening cover is shown.
    if (gm && gm->isFirstRun) return;
    StartSequence(CoverSequence(CampLevel(), _eveningTile));
}

void NightControl::ShowResetCover() {
    StartSequence(CoverSequence(CampLevel(), gm && gm->isFirstRun ? _foqOfWareTile : _nightTile));
}

// Level 0 gives an empty camp area, so the origin is covered too.
void NightControl::FullCover() { StartSequence(CoverSequence(0, _nightTile)); }

void NightControl::HideNightCover() { StartSequence(UncoverSequence(-1)); }

void NightControl::DayTurn() { StartSequence(UncoverSequence(-1)); }

void NightControl::OpenArea(int i) { StartSequence(UncoverAreaSequence(i)); }

// With bounds -5 to 5 this gives 5, and at step 5 the arms from all four corners meet at 0.
int NightControl::Counter(const engine::BoundsInt& b) { return std::max(b.xMax(), b.yMax()); }

// Each corner gets two arms sharing an elbow, so j = 0 yields that cell twice. With bounds -5 to
// 5, step 2 starts with (3, 3) and (4, 3).
std::vector<Vector3Int> NightControl::StepCells(const engine::BoundsInt& b, int i) {
    const int minX = b.xMin(), minY = b.yMin(), maxX = b.xMax(), maxY = b.yMax();
    std::vector<Vector3Int> cells;
    if (i <= 0) return cells;
    cells.reserve(static_cast<std::size_t>(i) * 8);
    for (int j = 0; j < i; ++j) {
        cells.push_back({maxX - i + j, maxY - i, 0});
        cells.push_back({maxX - i, maxY - i + j, 0});
        cells.push_back({minX + i - j, minY + i, 0});
        cells.push_back({minX + i, minY + i - j, 0});
        cells.push_back({minX + i - j, maxY - i, 0});
        cells.push_back({minX + i, maxY - i + j, 0});
        cells.push_back({maxX - i + j, minY + i, 0});
        cells.push_back({maxX - i, minY + i - j, 0});
    }
    return cells;
}

std::vector<Vector3Int> NightControl::AreaOf(int radius) {
    if (auto* ground = links.boardGround()) return ground->GetAreaVector3IntList(radius);
    // No ground linked: the same area it would give.
    if (radius == 0) return {};
    return GroundControl::GetNeighbours({0, 0, 0}, radius);
}

void NightControl::SetTileOnPosition(const std::vector<Vector3Int>& CampCels, Vector3Int a,
                                     const engine::TileRef& tile) {
    // A camp cell is skipped, not cleared: it keeps the cover tile it has.
    if (std::find(CampCels.begin(), CampCels.end(), a) != CampCels.end()) return;
    _cover->SetTile(a, tile);
}

// The tile is taken by value so that it lives through the waits. Bounds and camp area are read
// once per run.
engine::Sequence NightControl::CoverSequence(int uncovers, engine::TileRef tile) {
    const engine::BoundsInt bounds = _cover->cellBounds();
    const int counter = Counter(bounds);
    const std::vector<Vector3Int> campCels = AreaOf(uncovers);
    int i = 0;
    if (counter < 0) co_return;
    while (true) {
        co_await engine::Wait(_speed);
        ++i;
        if (i > counter) co_return;
        for (const Vector3Int& cell : StepCells(bounds, i)) SetTileOnPosition(campCels, cell, tile);
    }
}

engine::Sequence NightControl::UncoverSequence(int limit) {
    const engine::BoundsInt bounds = _cover->cellBounds();
    const int counter = Counter(bounds);
    // -1 means all steps. With counter 5, a limit of 2 clears steps 5, 4 and 3; -1 goes on to 0,
    // which only waits.
    if (limit == -1) limit = counter;
    for (int i = counter; i >= counter - limit; --i) {
        if (i >= 1)
            for (const Vector3Int& cell : StepCells(bounds, i)) _cover->SetTile(cell, nullptr);
        co_await engine::Wait(_speed);
    }
}

engine::Sequence NightControl::UncoverAreaSequence(int limit) {
    const std::vector<Vector3Int> cells = AreaOf(limit);
    for (const Vector3Int& cell : cells) {
        _cover->SetTile(cell, nullptr);
        // One cell per frame, whatever _speed is, so a larger area takes longer to open.
        co_await engine::NextFrame();
    }
}
