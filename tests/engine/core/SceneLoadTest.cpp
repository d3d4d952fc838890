// The end of a load wakes what the load built, in creation order, and looks only at that: a map
// instantiated tile by tile costs one visit per tile component, however many came before.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Waker : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    Waker(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Awake() override { log->push_back(id + ":Awake"); }
    void OnEnable() override { log->push_back(id + ":OnEnable"); }
};

struct Tile : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

Template TileTemplate() {
    return {"Tile", [](GameObject& root) {
                root.AddComponent<Tile>();
                root.scene().CreateObject("Label", &root)->AddComponent<Tile>();
            }};
}

}  // namespace

TEST(SceneLoadTest, EachInstantiationVisitsOnlyItsOwnComponents) {
    Scene scene;
    auto* map = scene.CreateObject("Map");
    const Template tile = TileTemplate();
    // Visits per instantiation stay at the template's two components whether the map holds
    // ten tiles or four thousand: the whole load is linear in the number of tiles.
    for (int count : {10, 1000, 4000}) {
        const std::size_t before = scene.endLoadVisits();
        std::vector<GameObject*> tiles;
        for (int i = 0; i < count; ++i) tiles.push_back(scene.Instantiate(tile, {float(i), 0, 0}, map));
        EXPECT_EQ(scene.endLoadVisits() - before, std::size_t(2 * count)) << count << " tiles";
        for (auto* t : {tiles.front(), tiles.back()}) {
            EXPECT_EQ(t->GetComponent<Tile>()->enables, 1);
            EXPECT_EQ(t->GetChild(0)->GetComponent<Tile>()->enables, 1);
        }
    }
}

TEST(SceneLoadTest, ALoadWakesOlderObjectsItActivatedInCreationOrder) {
    Scene scene;
    std::vector<std::string> log;
    auto* first = scene.CreateObject("first");
    first->SetActive(false);
    first->AddComponent<Waker>(&log, "first");
    auto* second = scene.CreateObject("second");
    second->SetActive(false);
    second->AddComponent<Waker>(&log, "second");

    // The template switches on the older objects, later one first; the end of the load wakes
    // them in creation order, before the load's own component.
    Template tpl{"New", [&](GameObject& root) {
                     second->SetActive(true);
                     first->SetActive(true);
                     root.AddComponent<Waker>(&log, "new");
                     EXPECT_TRUE(log.empty());
                 }};
    scene.Instantiate(tpl, {}, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable",
                                             "new:Awake", "new:OnEnable"}));
}

TEST(SceneLoadTest, WhatAFailedInstantiationLeftIsWokenByTheNextLoad) {
    Scene scene;
    std::vector<std::string> log;
    Template broken{"Broken", [&](GameObject& root) {
                        root.AddComponent<Waker>(&log, "left");
                        throw std::runtime_error("template broke");
                    }};
    EXPECT_THROW(scene.Instantiate(broken, {}, nullptr), std::runtime_error);
    EXPECT_FALSE(scene.IsLoading());
    EXPECT_TRUE(log.empty());
    Template ok{"Ok", [&](GameObject& root) { root.AddComponent<Waker>(&log, "ok"); }};
    scene.Instantiate(ok, {}, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"left:Awake", "left:OnEnable", "ok:Awake", "ok:OnEnable"}));
}
