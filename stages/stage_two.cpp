// Scene 3: the frame of stage two.
//
// The same kind of fixed sequence as stage one, with markers
// "[S2 step n | owner]": each owner adds its calls at its step and nothing
// elsewhere. Stage two differs in order in two places: the power capsule runs
// before the boss, and the ship is updated before the coins.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/enemies.h"
#include "game/model.h"
#include "game/player.h"
#include "game/scenes.h"
#include "game/stage_pools.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/shot_pools.h"
#include "stages/timeline_enemies.h"

namespace {

constexpr float DistancePerSecond = 18.0f;
// Open-ended for the same reason as stage one's: a stalled frame must not skip
// the boss's finish.
constexpr float BossBlockFrom = 350.0f;
constexpr float ForcedBossEnd = 11000.0f;
constexpr float TimelineHitPoints = 980.0f;
constexpr int32_t TimelineLength = 2300;

}  // namespace

void UpdateStageTwoScene() {
    // [S2 gate | scenes] No first-frame settings: the stage-one boss's end has
    // reset the stage state. Paused, the frame is the continue answer only.
    if (Paused != 0) {
        CheckContinueAnswer();
        return;
    }

    // [S2 step 1 | scenes] Stage one's music goes on.
    elDraw::ClearBackBuffer();

    // [S2 step 2 | scenes]
    StageDistance += DistancePerSecond * FrameSeconds;

    // [S2 step 3 | scenes, player] Scenery, farthest first, then the bombs.
    ScrollBackground(BackStripId::Strip8);
    UpdateStarField(130, 130);
    ScrollBackground(BackStripId::Strip4);
    ScrollBackground(BackStripId::Strip2);
    // [S2 step 3 | player] DrawBombs ()
    DrawBombs();

    // [S2 step 4 | player, enemies] DrawPowerCapsule (); MovePowerCapsule ();
    // then the stage-two capsule windows (enemies).
    DrawPowerCapsule();
    MovePowerCapsule();
    RunStageTwoCapsuleWindows();

    // [S2 step 5 | scenes] Boss block.
    if (StageDistance > BossBlockFrom) {
        // [S2 step 5.1 | bosses] UpdateBossTwoEntrance (); UpdateBossTwo ()
        UpdateBossTwoEntrance();
        UpdateBossTwo();

        // [S2 step 5.2 | scenes, pools] Attack timeline.
        if (BossTwo.hitPoints > 0.0f && BossTwo.hitPoints < TimelineHitPoints) {
            BossTwoTimeline += 1;
            // [S2 step 5.2 | pools] the stage-two boss attack windows, in their
            // order, the falling groups last
            RunBossTwoAttackWindows();
            if (BossTwoTimeline >= TimelineLength) BossTwoTimeline = 0;
        }

        // [S2 step 5.3 | scenes, bosses] Forced end, as in stage one.
        if (StageDistance >= ForcedBossEnd) {
            BossTwo.hitPoints = 0.0f;
            // [S2 step 5.3 | bosses] FinishBossTwo ()
            FinishBossTwo();
        }
    }

    // [S2 step 6 | player] DrawPlayerShots ()
    DrawPlayerShots();

    // [S2 step 7 | enemies] Enemy roster, slots 0 to 10 and then 15 to 20:
    // MoveEnemy (slot, pattern, marginX, marginY) then DrawEnemy (slot, look).
    MoveAndDrawStageTwoEnemies();

    // [S2 step 8 | enemies] Enemy spawn windows of stage two.
    RunStageTwoEnemyWindows();

    // [S2 step 9 | player] UpdatePlayerShip ()
    UpdatePlayerShip();

    // [S2 step 10 | enemies] Enemy coins of all 21 slots in slot order:
    // DrawEnemyCoin (slot) then MoveEnemyCoin (slot).
    DrawAndMoveStageTwoCoins();

    // [S2 step 11 | pools, bosses] Enemy-shot pools, mover then drawer of
    // each, in this order: PoolB11, PoolB12, PoolB13, PoolB14, PoolB15,
    // PoolB16, PoolB17, PoolB18, PoolB19, PoolB08, PoolB09, PoolB10, PoolB48,
    // PoolB49, PoolB25, PoolB26, PoolB27, PoolB28, PoolB23, PoolB24, PoolB20,
    // PoolB22, PoolB21, PoolB57, PoolB58, PoolB59, PoolB60, PoolB61, PoolB62,
    // PoolB63, PoolB64, PoolB65, PoolB43, PoolB44, PoolB45, PoolB46, PoolB40,
    // PoolB41, PoolB42 (pools); then the boss arms (bosses): UpdateLeftArm,
    // DrawLeftArm, UpdateRightArm, DrawRightArm.
    UpdateStageTwoShotPools();
    UpdateLeftArm();
    DrawLeftArm();
    UpdateRightArm();
    DrawRightArm();

    // [S2 step 12 | enemies] Enemy single shots, slots 0 to 8:
    // UpdateEnemyShot (slot) then DrawEnemyShot (slot, look), looks 0, 1, 1, 0, 0, 0, 0, 1, 1.
    UpdateAndDrawEnemyShots();

    // [S2 step 13 | enemies] Enemy bursts: UpdateEnemyBurst (slot) then
    // DrawEnemyBurst (slot, look) for slots 1, 2, 3, 4, 7, 8 with looks
    // 0, 0, 1, 1, 0, 0, then slots 15, 16, 17, 18, 19, 20 with looks 1, 1, 1, 1, 0, 0.
    UpdateAndDrawStageTwoEnemyBursts();

    // [S2 step 14 | player] Sparks of MissileSparksTwo: DrawSparks then UpdateSparks.
    DrawSparks(MissileSparksTwo);
    UpdateSparks(MissileSparksTwo, BossTwo);

    // [S2 step 15 | player, enemies, scenes] UpdatePlayerBeam () (player);
    // DrawScorePanel () (enemies); then the prompt, over everything else.
    UpdatePlayerBeam();
    DrawScorePanel();
    ShowContinuePrompt();

    // [S2 step 16 | scenes]
    elDraw::SetVSync(1);
    elDraw::Present();

    // [S2 step 17 | player] MovePlayer (), from the first frame on.
    MovePlayer();

    // [S2 step 18 | player, enemies] UpdateBombs () (player); CheckCollisions () (enemies).
    UpdateBombs();
    CheckCollisions();

    // [S2 step 19 | scenes]
    CheckStageEnd();
}
