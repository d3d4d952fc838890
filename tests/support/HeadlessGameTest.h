#pragma once
// The whole game built headless through the driver, on an in-memory preference store, with the
// console log quiet. One game at a time, as in a process: building a new one ends the last.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scene/HeadlessDriver.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::SetConsole(false);
    }
    void TearDown() override {
        driver.reset();
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsole(true);
    }
    HeadlessDriver& Build(const HeadlessOptions& options = {}) {
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(options);
        return *driver;
    }

    std::unique_ptr<HeadlessDriver> driver;
};
