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
#include "stages/boss_common.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/shot_pools.h"
#include "stages/timeline_enemies.h"

namespace {

constexpr float DistancePerSecond = 20.0f;
constexpr int32_t StageFrameWrap = 100999999;
constexpr BossBlock Boss{
    .from = 1460.0f,
    .forcedEnd = 10000.0f,
    .timelineHitPoints = 1010.0f,
    .timelineLength = 4300,
    .boss = &BossOne,
    .timeline = &BossOneTimeline,
    .entrance = UpdateBossOneEntrance,
    .update = UpdateBossOne,
    .attackWindows = RunBossOneAttackWindows,
    .finish = FinishBossOne,
};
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

    RunBossBlock(Boss);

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
