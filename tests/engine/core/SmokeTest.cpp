/*
 * Steps an empty Scene once and passes unless that throws or crashes.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Smoke, Builds) { engine::Scene s; s.Step(1.0f/60); SUCCEED(); }
