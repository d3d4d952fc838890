#pragma once
// The whole game built headless through the driver, on an in-memory preference store, with the
// console log quiet. One game at a time, as in a process: building a new one ends the last.
// A test fails on any error or exception the game logged and carried on from, unless the test
// allowed it (AllowLogged) before provoking it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/driver/HeadlessDriver.h"
#include "support/LoggedFaults.h"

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
        faults.Check();
    }
    // A logged failure the test provokes on purpose, by a fragment of its text.
    void AllowLogged(const std::string& fragment) { faults.Allow(fragment); }
    HeadlessDriver& Build(const HeadlessOptions& options = {}) {
        driver.reset();
        driver = std::make_unique<HeadlessDriver>(options);
        return *driver;
    }
    // Game seconds of frames at the headless frame time.
    void Run(double seconds) { driver->scene().StepFrames(static_cast<int>(std::lround(seconds * 60))); }
    // Frame by frame until done() holds or the game seconds run out; whether it held.
    template <class F>
    bool RunUntil(F done, double limitSeconds) {
        for (int i = 0; i < limitSeconds * 60; ++i) {
            if (done()) return true;
            driver->scene().StepFrames(1);
        }
        return done();
    }

    LoggedFaults faults;
    std::unique_ptr<HeadlessDriver> driver;
};
