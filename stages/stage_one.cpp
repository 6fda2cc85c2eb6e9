// Scene 2: the frame of stage one.
//
// One fixed sequence of calls per frame. Movers of shot pools, enemies and
// enemy shots run right before their drawers, so a record is drawn where it
// moved to this frame; coins, the capsule and sparks are drawn first and moved
// after; the player's movement, the bombs and the collision pass run after the
// present, so their effects show next frame.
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
    // A stage's first frame always runs, even if S was pressed just before it.
    // While paused the frame is the continue answer only: nothing is drawn or
    // presented, so the screen holds its picture.
    if (SceneChanged == 1) {
        Paused = 0;
        ContinuePrompt = 0;
    } else if (Paused != 0) {
        CheckContinueAnswer();
        return;
    }

    // The music starts on the first unpaused frame of the stage.
    StageFrame += 1;
    if (StageFrame == 1) elSound::PlayMidi("MIDI/VNKT1.MID", 1);
    if (StageFrame >= StageFrameWrap) StageFrame = 0;

    elDraw::ClearBackBuffer();
    StageDistance += DistancePerSecond * FrameSeconds;

    // Scenery, farthest first, then the bombs under everything that flies.
    ScrollBackground(BackStripId::Strip8);
    UpdateStarField(80, 80);
    ScrollBackground(BackStripId::Strip3);
    ScrollBackground(BackStripId::Strip1);
    UpdateScenerySprite();
    DrawBombs();

    if (StageDistance > BossBlockFrom) {
        UpdateBossOneEntrance();
        UpdateBossOne();

        if (BossOne.hitPoints > 0.0f && BossOne.hitPoints < TimelineHitPoints) {
            BossOneTimeline += 1;
            RunBossOneAttackWindows();
            if (BossOneTimeline >= TimelineLength) BossOneTimeline = 0;
        }

        // A second finish call this frame, so the death runs twice as fast and
        // ends inside the band.
        if (StageDistance >= ForcedBossEnd) {
            BossOne.hitPoints = 0.0f;
            FinishBossOne();
        }
    }

    DrawPlayerShots();
    MoveAndDrawStageOneEnemies();
    RunStageOneEnemyWindows();
    // Stage one runs the capsule after the enemy spawns; stage two before its boss.
    DrawPowerCapsule();
    MovePowerCapsule();
    RunStageOneCapsuleWindows();
    DrawAndMoveStageOneCoins();
    UpdatePlayerShip();
    UpdateStageOneShotPools();
    UpdateAndDrawEnemyShots();
    UpdateAndDrawStageOneEnemyBursts();
    DrawSparks(MissileSparksOne);
    UpdateSparks(MissileSparksOne, BossOne);
    UpdatePlayerBeam();
    // The panel and the prompt go over everything else.
    DrawScorePanel();
    ShowContinuePrompt();

    elDraw::SetVSync(1);
    elDraw::Present();

    if (StageDistance >= PlayerMovesFrom) MovePlayer();
    UpdateBombs();
    CheckCollisions();
    CheckStageEnd();
}
