// The benchmarks' heavy play: stage one from a fresh game, the ship
// invincible and under the keyboard, every fire key held.
#pragma once

#include "game/model.h"
#include "game/stage_pools.h"
#include "platform/headless/headless.h"
#include "tests/support/fire_keys.h"

inline void StartStageOneWithEveryFireKeyHeld() {
    ResetGameState();
    ResetStageState();
    ResetStagePools();
    CurrentScene = 2;
    KeyboardControl = 1;
    MouseControl = 0;
    Invincible = 1;
    for (int key : FireKeys) pf::headless::PressKey(key);
}

inline void ReleaseEveryFireKey() {
    for (int key : FireKeys) pf::headless::ReleaseKey(key);
}
