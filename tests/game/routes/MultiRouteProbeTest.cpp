/*
 * Puts a probe with three child objects on the fixture's map and checks what its path search logs
 * and draws. GetPath only starts the search: the results are read after the next frame, and the
 * lines it draws expire with scene time.
 */
#include <gtest/gtest.h>

#include "RouteFixture.h"
#include "game/routes/MultiRouteProbe.h"

namespace {

TEST(MultiRouteProbe, DrawsThePathToEachChildItReachesAndNamesTheOthers) {
    RouteFixture f;
    auto* probeObject = f.scene.CreateObject("Probe");
    probeObject->SetPosition(f.Cell(0, 0));
    auto* probe = probeObject->AddComponent<MultiRouteProbe>();
    f.scene.CreateObject("Near", probeObject)->SetPosition(f.Cell(2, 0));
    f.scene.CreateObject("Island", probeObject)->SetPosition(f.Cell(7, 1));
    f.scene.CreateObject("Far", probeObject)->SetPosition(f.Cell(-3, 1));
    engine::Debug::ClearEntries();
    probe->GetPath();
    f.Frame();
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Log, "Got Callback"));
    // Children count from 0 in the order they were created, so number 1 is Island; its failure
    // does not stop Far, number 2, from being drawn.
    EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Log, "Path number 1 could not be found"));
    EXPECT_FALSE(engine::Debug::Contains("Path number 0 could not"));
    EXPECT_FALSE(engine::Debug::Contains("Path number 2 could not"));
    // Two cells to the near child, three to the far one, each pair of points a line.
    auto lines = probe->Lines();
    EXPECT_EQ(lines.size(), 5u);
    for (auto& l : lines) EXPECT_EQ(l.color.a, 0.5f);
    f.scene.AdvanceSeconds(MultiRouteProbe::kLineSeconds + 0.1f);
    EXPECT_TRUE(probe->Lines().empty()) << "the lines last ten seconds";
}

}  // namespace
