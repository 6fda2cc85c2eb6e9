// Fixture for the enemies, their shots, the collision pass and the timelines:
// a fresh game and stage, the ship at a known place, a fixed frame time, and
// every sprite blit and sound play recorded instead of made. Each catalogue
// entry gets a slot of its own (Slot(asset)), so a recorded call tells which
// picture or sound it used.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/enemies.h"
#include "game/model.h"
#include "game/stage_pools.h"
#include "support/call_recorder.h"
#include "support/headless_fixture.h"

class EnemiesTest : public HeadlessTest {
protected:
    static constexpr int SlotBase = 1000;
    static int Slot(int asset) { return SlotBase + asset; }

    void SetUp() override {
        HeadlessTest::SetUp();
        std::copy(std::begin(AssetSlots), std::end(AssetSlots), std::begin(savedSlots_));
        for (int i = 0; i < Asset::Count; ++i) AssetSlots[i] = Slot(i);
        ResetGameState();
        ResetStageState();
        ResetStagePools();
        std::srand(12345);
        FrameSeconds = 0.1f;
        PlayerX = 330.0f;   // inside the field of every display variant
        PlayerY = 400.0f;
        PlayerAlive = 1;
        Score = 0;
        HighScore = 500;
        PlayerEnergy = 999;
    }

    void TearDown() override {
        std::copy(std::begin(savedSlots_), std::end(savedSlots_), std::begin(AssetSlots));
        ResetStageState();
        ResetStagePools();
    }

    // An enemy in play at (x, y) with the given velocity, as a spawn leaves it.
    static EnemyRecord& PlaceEnemy(int slot, float x, float y, float vx = 0.0f, float vy = 0.0f) {
        EnemyRecord& e = Enemies[slot];
        e.active = 1;
        e.hit = 0;
        e.x = x;
        e.y = y;
        e.vx = vx;
        e.vy = vy;
        e.phase = 0.0f;
        e.angle = 0.0f;
        e.animFrame = 0;
        e.explosionFrame = 0;
        e.explosionLoops = 0;
        return e;
    }

    CallRecorder calls;

private:
    int32_t savedSlots_[Asset::Count] = {};
};
