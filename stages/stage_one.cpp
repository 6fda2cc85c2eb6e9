// Scene 2: the frame of stage one.
//
// One fixed sequence of calls per frame. Each step carries a marker
// "[S1 step n | owner]"; the owner adds its calls at its step and nothing
// elsewhere, so the order of the frame stays exactly as laid out here. Movers
// of shot pools, enemies and enemy shots run right before their drawers, so a
// record is drawn where it moved to this frame; coins, the capsule and sparks
// are drawn first and moved after; the player's movement, the bombs and the
// collision pass run after the present, so their effects show next frame.
#include "engine/elDraw.h"
#include "engine/elSound.h"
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

constexpr float DistancePerSecond = 20.0f;
constexpr int32_t StageFrameWrap = 100999999;
// The boss block runs once the distance is above this. It has no upper bound:
// the boss's finish ends the stage about 70 distance units after the forced end
// at the latest, and a single stalled frame (a debugger stop, a suspend; about
// 5 s) that carried the distance past the end of the forced-end band would
// otherwise close the block before the finish ran, leaving a stage that never
// ends.
constexpr float BossBlockFrom = 1460.0f;
// The boss is destroyed by distance from here on if the player has not done it.
constexpr float ForcedBossEnd = 10000.0f;
// The attack timeline runs while the boss has been hurt but is not yet dead.
constexpr float TimelineHitPoints = 1010.0f;
constexpr int32_t TimelineLength = 4300;
// The ship holds its start position for the stage's first 7.5 seconds.
constexpr float PlayerMovesFrom = 150.0f;

}  // namespace

void UpdateStageOneScene() {
    // [S1 gate | scenes] A stage's first frame always runs, even if S was
    // pressed just before it. While paused the frame is the continue answer
    // only: nothing is drawn or presented, so the screen holds its picture.
    if (SceneChanged == 1) {
        Paused = 0;
        ContinuePrompt = 0;
    } else if (Paused != 0) {
        CheckContinueAnswer();
        return;
    }

    // [S1 step 1 | scenes] Frame counter; the music starts on the first
    // unpaused frame of the stage.
    StageFrame += 1;
    if (StageFrame == 1) elSound::PlayMidi("MIDI/VNKT1.MID", 1);
    if (StageFrame >= StageFrameWrap) StageFrame = 0;

    // [S1 step 2 | scenes]
    elDraw::ClearBackBuffer();

    // [S1 step 3 | scenes]
    StageDistance += DistancePerSecond * FrameSeconds;

    // [S1 step 4 | scenes, player] Scenery, farthest first, then the bombs
    // under everything that flies.
    ScrollBackground(BackStripId::Strip8);
    UpdateStarField(80, 80);
    ScrollBackground(BackStripId::Strip3);
    ScrollBackground(BackStripId::Strip1);
    UpdateScenerySprite();
    // [S1 step 4 | player] DrawBombs ()
    DrawBombs();

    // [S1 step 5 | scenes] Boss block.
    if (StageDistance > BossBlockFrom) {
        // [S1 step 5.1 | bosses] UpdateBossOneEntrance (); UpdateBossOne ()
        UpdateBossOneEntrance();
        UpdateBossOne();

        // [S1 step 5.2 | scenes, pools] Attack timeline.
        if (BossOne.hitPoints > 0.0f && BossOne.hitPoints < TimelineHitPoints) {
            BossOneTimeline += 1;
            // [S1 step 5.2 | pools] the stage-one boss attack windows, in their order
            RunBossOneAttackWindows();
            if (BossOneTimeline >= TimelineLength) BossOneTimeline = 0;
        }

        // [S1 step 5.3 | scenes, bosses] Forced end, a second finish call this
        // frame, so the death runs twice as fast and ends inside the band.
        if (StageDistance >= ForcedBossEnd) {
            BossOne.hitPoints = 0.0f;
            // [S1 step 5.3 | bosses] FinishBossOne ()
            FinishBossOne();
        }
    }

    // [S1 step 6 | player] DrawPlayerShots ()
    DrawPlayerShots();

    // [S1 step 7 | enemies] Enemy roster, slots 0 to 14 in order:
    // MoveEnemy (slot, pattern, 80, 80) then DrawEnemy (slot, look).
    MoveAndDrawStageOneEnemies();

    // [S1 step 8 | enemies] Enemy spawn windows of stage one.
    RunStageOneEnemyWindows();

    // [S1 step 9 | player, enemies] DrawPowerCapsule (); MovePowerCapsule ();
    // then the stage-one capsule windows (enemies).
    DrawPowerCapsule();
    MovePowerCapsule();
    RunStageOneCapsuleWindows();

    // [S1 step 10 | enemies] Enemy coins, slots 0 to 14 in order:
    // DrawEnemyCoin (slot) then MoveEnemyCoin (slot).
    DrawAndMoveStageOneCoins();

    // [S1 step 11 | player] UpdatePlayerShip ()
    UpdatePlayerShip();

    // [S1 step 12 | pools] Enemy-shot pools, mover then drawer of each, in
    // this order: PoolA03, PoolA04, PoolA05, PoolA06, PoolA07, PoolA08,
    // PoolA02, PoolA10, PoolA21, PoolA22, PoolA19, PoolA14, PoolA15, PoolA13,
    // PoolA12, PoolA35, PoolA36, PoolA11, PoolA20, PoolA29, PoolA30, PoolA31,
    // PoolA32, PoolA33, PoolA34.
    UpdateStageOneShotPools();

    // [S1 step 13 | enemies] Enemy single shots, slots 0 to 8:
    // UpdateEnemyShot (slot) then DrawEnemyShot (slot, look), looks 0, 1, 1, 0, 0, 0, 0, 1, 1.
    UpdateAndDrawEnemyShots();

    // [S1 step 14 | enemies] Enemy bursts, slots 1, 2, 3, 4, 7, 8:
    // UpdateEnemyBurst (slot) then DrawEnemyBurst (slot, look), looks 0, 0, 1, 1, 0, 0.
    UpdateAndDrawStageOneEnemyBursts();

    // [S1 step 15 | player] Sparks of MissileSparksOne: DrawSparks then UpdateSparks.
    DrawSparks(MissileSparksOne);
    UpdateSparks(MissileSparksOne, BossOne);

    // [S1 step 16 | player, enemies, scenes] UpdatePlayerBeam () (player);
    // DrawScorePanel () (enemies); then the prompt, over everything else.
    UpdatePlayerBeam();
    DrawScorePanel();
    ShowContinuePrompt();

    // [S1 step 17 | scenes]
    elDraw::SetVSync(1);
    elDraw::Present();

    // [S1 step 18 | scenes, player] The ship moves only once the stage has run a while.
    if (StageDistance >= PlayerMovesFrom) {
        // [S1 step 18 | player] MovePlayer ()
        MovePlayer();
    }

    // [S1 step 19 | player, enemies] UpdateBombs () (player); CheckCollisions () (enemies).
    UpdateBombs();
    CheckCollisions();

    // [S1 step 20 | scenes]
    CheckStageEnd();
}
