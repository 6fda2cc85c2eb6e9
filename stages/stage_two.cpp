// Scene 3: the frame of stage two.
//
// The same kind of fixed sequence as stage one. Stage two differs in order in
// two places: the power capsule runs before the boss, and the ship is updated
// before the coins.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/enemies.h"
#include "game/model.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "stages/boss_common.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/shot_pools.h"
#include "stages/timeline_enemies.h"

namespace {

constexpr float DistancePerSecond = 18.0f;
constexpr BossBlock Boss{
    .from = 350.0f,
    .forcedEnd = 11000.0f,
    .timelineHitPoints = 980.0f,
    .timelineLength = 2300,
    .boss = &BossTwo,
    .timeline = &BossTwoTimeline,
    .entrance = UpdateBossTwoEntrance,
    .update = UpdateBossTwo,
    .attackWindows = RunBossTwoAttackWindows,
    .finish = FinishBossTwo,
};

}  // namespace

void UpdateStageTwoScene() {
    // No first-frame settings: the stage-one boss's end has reset the stage
    // state. Paused, the frame is the continue answer only.
    if (Paused != 0) {
        CheckContinueAnswer();
        return;
    }

    // Stage one's music goes on.
    elDraw::ClearBackBuffer();
    StageDistance += DistancePerSecond * FrameSeconds;

    // Scenery, farthest first, then the bombs.
    ScrollBackground(BackStripId::Strip8);
    UpdateStarField(130, 130);
    ScrollBackground(BackStripId::Strip4);
    ScrollBackground(BackStripId::Strip2);
    DrawBombs();

    DrawPowerCapsule();
    MovePowerCapsule();
    RunStageTwoCapsuleWindows();

    RunBossBlock(Boss);

    DrawPlayerShots();
    MoveAndDrawStageTwoEnemies();
    RunStageTwoEnemyWindows();
    UpdatePlayerShip();
    DrawAndMoveStageTwoCoins();
    // The arms move and draw on every frame of the stage, outside the boss
    // block, so a sweep in flight finishes after its launch window closed.
    UpdateStageTwoShotPools();
    UpdateLeftArm();
    DrawLeftArm();
    UpdateRightArm();
    DrawRightArm();
    UpdateAndDrawEnemyShots();
    UpdateAndDrawStageTwoEnemyBursts();
    DrawSparks(MissileSparksTwo);
    UpdateSparks(MissileSparksTwo, BossTwo);
    UpdatePlayerBeam();
    DrawScorePanel();
    ShowContinuePrompt();

    elDraw::SetVSync(1);
    elDraw::Present();

    // The ship moves from the stage's first frame on.
    MovePlayer();
    UpdateBombs();
    CheckCollisions();
    CheckStageEnd();
}
