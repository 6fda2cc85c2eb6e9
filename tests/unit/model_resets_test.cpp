// The three resets: what each one parks, seeds and sets, starting from a state
// scribbled over as a finished game would leave it.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <iterator>
#include <numbers>
#include <vector>

#include "build_config.h"
#include "game/model.h"
#include "game/stage_pools.h"

namespace {

// ScribbleOver writes every byte as 0x11, so any int32 field reads back as this value afterwards.
// A field still equal to Scribble after a reset is one that the reset left alone.
constexpr int32_t Scribble = 0x11111111;
// The angle the resets give parked records, -pi/60, the same value ParkedAngle is held to within
// 1e-7.
constexpr float MinusPiOver60 = float(-std::numbers::pi / 60.0);

// sizeof of a reference to an array is the whole array, so one call fills every record of a pool.
template <typename T> void ScribbleOver(T& object) { std::memset(&object, 0x11, sizeof object); }

// The float that a scribbled float field reads back as, built by copying the scribble's bits. It
// lets carried-over float fields be compared exactly.
float ScribbledFloat() {
    float value;
    std::memcpy(&value, &Scribble, sizeof value);
    return value;
}

// Fills every pool and variable that any of the three resets might touch, so a test can tell what
// a reset writes from what it leaves.
void ScribbleOverEverything() {
    ScribbleOver(StraightShotsA);
    ScribbleOver(StraightShotsB);
    ScribbleOver(SpreadShots);
    ScribbleOver(Missiles);
    ScribbleOver(Bombs);
    ScribbleOver(BeamColumns);
    ScribbleOver(ExplosionTiles);
    ScribbleOver(Enemies);
    ScribbleOver(EnemyCoins);
    ScribbleOver(EnemyShots);
    ScribbleOver(EnemyBursts);
    ScribbleOver(Stars);
    ScribbleOver(BackStrip1);
    ScribbleOver(BackStrip2);
    ScribbleOver(BackStrip3);
    ScribbleOver(BackStrip4);
    ScribbleOver(BackStrip8);
    ScribbleOver(MissileSparksOne);
    ScribbleOver(MissileSparksTwo);
    ScribbleOver(PowerCapsule);
    ScribbleOver(ScenerySprite);
    for (int32_t* variable : {&Score, &HighScore, &PlayerEnergy, &StageFrame, &PlayerAlive, &PlayerDying,
                              &RespawnCounter, &Paused, &ContinuePrompt, &FlameFrame, &BeamFrame, &BombCycle,
                              &StraightACadence, &StraightBCadence, &SpreadCadence, &MissileCadence,
                              &MuzzleFlashA, &MuzzleFlashB, &MuzzleFlashSpread, &PowerLevel, &MouseControl,
                              &KeyboardControl, &Invincible})
        *variable = Scribble;
    // These floats get 123.0f rather than the byte pattern, so the values a reset carries over can
    // be checked against a plain literal.
    for (float* variable : {&PlayerX, &PlayerY, &PlayerVX, &PlayerVY, &StageDistance})
        *variable = 123.0f;

// Scribbles each enemy-shot pool through the same X-macro the catalogue uses, so a pool added to
// VK_ENEMY_SHOT_POOLS is covered here too.
#define VK_SCRIBBLE_POOL(name, Record, kind, count, stage, launcher) ScribbleOver(name);
    VK_ENEMY_SHOT_POOLS(VK_SCRIBBLE_POOL)
#undef VK_SCRIBBLE_POOL
    ScribbleOver(BossOne);
    ScribbleOver(BossTwo);
    ScribbleOver(BossOneWarning);
    ScribbleOver(BossTwoWarning);
    ScribbleOver(BigExplosionsOne);
    ScribbleOver(SmallExplosionsOne);
    ScribbleOver(BigExplosionsTwo);
    ScribbleOver(SmallExplosionsTwo);
    ScribbleOver(BossOneVolleyCounters);
    // A chained assignment: all four counters get Scribble.
    BossOneTimeline = BossTwoTimeline = BossOneFireFrame = BossTwoFireFrame = Scribble;
}

// Each test starts from the scribbled state, never from what an earlier test's reset left.
class ResetTest : public ::testing::Test {
protected:
    void SetUp() override { ScribbleOverEverything(); }
};

// The parked capsule that both the game reset and the stage reset must leave.
void ExpectParkedCapsule() {
    EXPECT_EQ(PowerCapsule.x, -500.0f);
    EXPECT_EQ(PowerCapsule.y, 2550.0f);
    EXPECT_EQ(PowerCapsule.fallSpeed, 0.0f);
    EXPECT_EQ(PowerCapsule.present, 0);
    EXPECT_EQ(PowerCapsule.taken, 0);
}

// Takes the pool by reference to its array, so N is the pool's own length. frame is only held to 0
// to 9 rather than to a fixed value.
template <size_t N> void ExpectParkedShots(const ShotRecord (&records)[N], const char* pool) {
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(testing::Message() << pool << " record " << i);
        EXPECT_GE(records[i].frame, 0);
        EXPECT_LE(records[i].frame, 9);
        EXPECT_EQ(records[i].x, -500.0f);
        EXPECT_EQ(records[i].y, 2550.0f);
        EXPECT_EQ(records[i].angle, MinusPiOver60);
        EXPECT_EQ(records[i].speed, 0.0f);
        EXPECT_EQ(records[i].active, 0);
    }
}

// Integer-coordinate player shots park at (-500, 500).
template <size_t N> void ExpectParkedIntShots(const IntShotRecord (&records)[N], const char* pool) {
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(testing::Message() << pool << " record " << i);
        EXPECT_EQ(records[i].x, -500);
        EXPECT_EQ(records[i].y, 500);
        EXPECT_EQ(records[i].active, 0);
        // The spawner sets the steps at launch; the reset leaves them.
        EXPECT_EQ(records[i].stepX, Scribble);
        EXPECT_EQ(records[i].stepY, Scribble);
    }
}

}  // namespace

TEST(ModelConstants, StartEnergyDependsOnPacing) {
    // StartEnergy follows the FramePacing build setting: 1 with pacing on, 999 with it off.
    EXPECT_EQ(StartEnergy, FramePacing ? 1 : 999);
    EXPECT_NEAR(ParkedAngle, -0.0523599f, 1e-7f);
}

TEST(ModelConstants, PoolSizes) {
    // These counts fix how many records the parking loops below walk. MissileSparksTwo is checked
    // through the size of one block's sparks.
    EXPECT_EQ(std::size(StraightShotsA), 78u);
    EXPECT_EQ(std::size(StraightShotsB), 78u);
    EXPECT_EQ(std::size(SpreadShots), 156u);
    EXPECT_EQ(std::size(Missiles), 200u);
    EXPECT_EQ(std::size(Bombs), 80u);
    EXPECT_EQ(std::size(BeamColumns), 32u);
    EXPECT_EQ(std::size(ExplosionTiles), 80u);
    EXPECT_EQ(std::size(Enemies), 21u);
    EXPECT_EQ(std::size(EnemyCoins), 21u);
    EXPECT_EQ(std::size(EnemyShots), 21u);
    EXPECT_EQ(std::size(EnemyBursts), 105u);
    EXPECT_EQ(std::size(Stars), 100u);
    EXPECT_EQ(std::size(BackStrip8), 5000u);
    EXPECT_EQ(std::size(MissileSparksOne), 200u);
    EXPECT_EQ(std::size(MissileSparksTwo[0].sparks), 30u);
}

TEST_F(ResetTest, GameResetLaysOutANewGame) {
    ResetGameState();

    // The game reset places the scenery and player relative to FieldOffsetX and BottomShiftY.
    EXPECT_EQ(ScenerySprite.x, float(FieldOffsetX - 40));
    EXPECT_EQ(ScenerySprite.y, float(120 + BottomShiftY));

    struct Strip { const BackgroundTile* tiles; float x; const char* name; };
    const float fieldX = float(FieldOffsetX - 40);
    for (const Strip& strip : {Strip{BackStrip1, fieldX, "BackStrip1"}, Strip{BackStrip2, fieldX, "BackStrip2"},
                               Strip{BackStrip3, fieldX, "BackStrip3"}, Strip{BackStrip4, fieldX, "BackStrip4"},
                               Strip{BackStrip8, -500.0f, "BackStrip8"}}) {
        SCOPED_TRACE(strip.name);
        // Tiles stack upward 480 apart: tile i sits at BottomShiftY - 480 * i, so tile 2 is 960
        // above tile 0. BackStrip8 is parked off the field at x -500 instead.
        for (int i = 0; i < BackStripTiles; ++i) {
            ASSERT_EQ(strip.tiles[i].x, strip.x) << "tile " << i;
            ASSERT_EQ(strip.tiles[i].y, float(BottomShiftY - 480 * i)) << "tile " << i;
        }
    }

    EXPECT_EQ(Score, 0);
    EXPECT_EQ(PlayerEnergy, StartEnergy);
    EXPECT_EQ(PlayerX, float(150 + FieldOffsetX));
    EXPECT_EQ(PlayerY, float(400 + BottomShiftY));
    ExpectParkedCapsule();
    EXPECT_EQ(PowerLevel, 0);

    // The high score, the mode variables and the stage state are not a new game's.
    EXPECT_EQ(HighScore, Scribble);
    EXPECT_EQ(MouseControl, Scribble);
    EXPECT_EQ(Paused, Scribble);
    // The game reset leaves the play pools to the stage reset, so Missiles stay scribbled.
    EXPECT_EQ(Missiles[0].active, Scribble);
}

TEST_F(ResetTest, StageResetSetsTheStageVariables) {
    ResetStageState();

    // Every stage counter and flag, Paused and ContinuePrompt included, starts at zero.
    for (int32_t value : {StageFrame, BeamFrame, StraightACadence, StraightBCadence, SpreadCadence, MissileCadence,
                          PlayerDying, RespawnCounter, BombCycle, FlameFrame, MuzzleFlashA, MuzzleFlashB,
                          MuzzleFlashSpread, Paused, ContinuePrompt})
        EXPECT_EQ(value, 0);
    // A stage begins with the player alive.
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerVX, 0.0f);
    EXPECT_EQ(PlayerVY, 0.0f);
    EXPECT_EQ(StageDistance, 0.0f);
    ExpectParkedCapsule();

    // What a stage change carries over.
    EXPECT_EQ(Score, Scribble);
    EXPECT_EQ(PlayerEnergy, Scribble);
    EXPECT_EQ(PowerLevel, Scribble);
    EXPECT_EQ(HighScore, Scribble);
    // The player keeps their position across a stage change; only the velocity is cleared.
    EXPECT_EQ(PlayerX, 123.0f);
    EXPECT_EQ(PlayerY, 123.0f);
    // BackStrip8 is laid out by the game reset alone, so the stage reset leaves its tiles
    // scribbled.
    EXPECT_EQ(BackStrip8[7].y, ScribbledFloat());
}

TEST_F(ResetTest, StageResetParksEverySharedPlayPool) {
    ResetStageState();

    for (const BeamSegment& segment : BeamColumns) {
        EXPECT_EQ(segment.x, -500);
        EXPECT_EQ(segment.y, 500);
        EXPECT_EQ(segment.armed, 0);
    }
    for (const ExplosionTile& tile : ExplosionTiles) {
        EXPECT_EQ(tile.x, -500.0f);
        EXPECT_EQ(tile.y, 2550.0f);
        EXPECT_EQ(tile.angle, MinusPiOver60);
        EXPECT_EQ(tile.speed, 0.0f);
        // One check covers five counters; any scribbled field among them would make the sum
        // nonzero.
        EXPECT_EQ(tile.active + tile.column + tile.row + tile.tick + tile.launchTimer, 0);
    }
    // Both spark tables hold SparkBlockCount blocks, parked at (1000, 5000) rather than the (-500,
    // 2550) of the float pools.
    for (const SparkBlock* table : {MissileSparksOne, MissileSparksTwo})
        for (int block = 0; block < SparkBlockCount; ++block)
            for (const SparkRecord& spark : table[block].sparks) {
                ASSERT_EQ(spark.x, 1000.0f);
                ASSERT_EQ(spark.y, 5000.0f);
                ASSERT_EQ(spark.active, 0);
            }
    // All 80 bombs, the 40 that are never launched included.
    for (const BombRecord& bomb : Bombs) {
        EXPECT_EQ(bomb.x, -500);
        EXPECT_EQ(bomb.y, 500);
        EXPECT_EQ(bomb.speed, 0);
        EXPECT_EQ(bomb.active, 0);
        EXPECT_EQ(bomb.angle, MinusPiOver60);
    }
    ExpectParkedIntShots(SpreadShots, "SpreadShots");
    ExpectParkedIntShots(StraightShotsA, "StraightShotsA");
    ExpectParkedIntShots(StraightShotsB, "StraightShotsB");
    for (const MissileRecord& missile : Missiles) {
        EXPECT_EQ(missile.x, -500);
        EXPECT_EQ(missile.y, 500);
        EXPECT_EQ(missile.age, 0.0f);
        EXPECT_EQ(missile.active, 0);
    }
    for (const EnemyRecord& enemy : Enemies) {
        EXPECT_EQ(enemy.explosionLoops + enemy.explosionFrame + enemy.animFrame, 0);
        // explosionKind is only held to 0 to 3 rather than to a fixed value.
        EXPECT_GE(enemy.explosionKind, 0);
        EXPECT_LE(enemy.explosionKind, 3);
        EXPECT_EQ(enemy.phase, 0.0f);
        EXPECT_EQ(enemy.x, -500.0f);
        EXPECT_EQ(enemy.y, 2550.0f);
        EXPECT_EQ(enemy.vx, 0.0f);
        EXPECT_EQ(enemy.vy, 0.0f);
        EXPECT_EQ(enemy.active, 0);
        EXPECT_EQ(enemy.hit, 0);
        // The circling patterns' heading and speed outlive the reset.
        EXPECT_EQ(enemy.angle, ScribbledFloat());
        EXPECT_EQ(enemy.speed, ScribbledFloat());
    }
    for (const CoinRecord& coin : EnemyCoins) {
        EXPECT_EQ(coin.x, -500.0f);
        EXPECT_EQ(coin.y, 2550.0f);
        EXPECT_EQ(coin.fallSpeed, 0.0f);
        EXPECT_EQ(coin.falling + coin.collected + coin.burstLoops + coin.burstFrame, 0);
    }
    ExpectParkedShots(EnemyShots, "EnemyShots");
    ExpectParkedShots(EnemyBursts, "EnemyBursts");
}

// Stars are scattered: x is a whole number from -400 to 839, y is 0 to 479, vy is 100 to 199 and
// look is 0 to 6.
TEST_F(ResetTest, StageResetScattersTheStars) {
    ResetStageState();
    bool looksDiffer = false;
    for (const StarRecord& star : Stars) {
        EXPECT_GE(star.look, 0);
        EXPECT_LE(star.look, 6);
        EXPECT_GE(star.x, -400.0f);
        EXPECT_LE(star.x, 839.0f);
        EXPECT_EQ(star.x, float(int(star.x)));
        EXPECT_GE(star.y, 0.0f);
        EXPECT_LE(star.y, 479.0f);
        EXPECT_GE(star.vy, 100.0f);
        EXPECT_LE(star.vy, 199.0f);
        looksDiffer |= star.look != Stars[0].look;
    }
    // With 100 stars, every look being the same suggests the stars did not get separate draws.
    EXPECT_TRUE(looksDiffer) << "every star drew the same look";
}

TEST_F(ResetTest, StagePoolResetParksEveryEnemyShotPool) {
    // Walks the catalogue rather than naming each pool, so every pool with its own record type is
    // reached through the kind's pointer.
    ResetStagePools();

    for (const EnemyShotPool& pool : EnemyShotPools) {
        SCOPED_TRACE(pool.name);
        std::vector<int32_t> frames;
        for (int i = 0; i < pool.count; ++i) {
            SCOPED_TRACE(testing::Message() << "record " << i);
            switch (pool.kind) {
            case ShotPoolKind::Shot: {
                const ShotRecord& r = pool.shots[i];
                frames.push_back(r.frame);
                EXPECT_EQ(r.x, -500.0f);
                EXPECT_EQ(r.y, 2550.0f);
                EXPECT_EQ(r.angle, MinusPiOver60);
                EXPECT_EQ(r.speed, 0.0f);
                EXPECT_EQ(r.active, 0);
                break;
            }
            case ShotPoolKind::Small: {
                const SmallShotRecord& r = pool.smallShots[i];
                frames.push_back(r.frame);
                EXPECT_EQ(r.volleyCounter, 0);
                EXPECT_EQ(r.x, -500.0f);
                EXPECT_EQ(r.y, 2550.0f);
                EXPECT_EQ(r.active, 0);
                break;
            }
            case ShotPoolKind::Fan:
            case ShotPoolKind::Ring: {
                // Fan and Ring rows share one check. Each row has one record pointer set, so
                // whichever of fanShots or ringShots is non-null supplies the record.
                const FanShotRecord* fan = pool.fanShots ? &pool.fanShots[i] : nullptr;
                const RingShotRecord* ring = pool.ringShots ? &pool.ringShots[i] : nullptr;
                ASSERT_TRUE(fan || ring);
                frames.push_back(fan ? fan->frame : ring->frame);
                EXPECT_EQ(fan ? fan->volleyCounter : ring->volleyCounter, 0);
                EXPECT_EQ(fan ? fan->x : ring->x, -500.0f);
                EXPECT_EQ(fan ? fan->y : ring->y, 2550.0f);
                EXPECT_EQ(fan ? fan->angle : ring->angle, MinusPiOver60);
                EXPECT_EQ(fan ? fan->speed : ring->speed, 0.0f);
                EXPECT_EQ(fan ? fan->active : ring->active, 0);
                break;
            }
            case ShotPoolKind::ArmLink: {
                const ArmLinkRecord& r = pool.armLinks[i];
                EXPECT_EQ(r.x, -500.0f);
                EXPECT_EQ(r.y, 2550.0f);
                EXPECT_EQ(r.driftX, 0.0f);
                EXPECT_EQ(r.driftY, 0.0f);
                EXPECT_EQ(r.angle, MinusPiOver60);
                EXPECT_EQ(r.speed, 0.0f);
                EXPECT_EQ(r.turnTimer, 0.0f);
                EXPECT_EQ(r.active, 0);
                break;
            }
            }
        }
        // Animation phases start scattered over the picture's cells.
        const int32_t lastFrame = pool.kind == ShotPoolKind::Fan ? 6 : 9;
        bool differ = false;
        for (int32_t frame : frames) {
            EXPECT_GE(frame, 0);
            EXPECT_LE(frame, lastFrame);
            differ |= frame != frames[0];
        }
        // Pools under 15 records are exempt, since a few records can fairly all draw the same
        // frame.
        if (frames.size() >= 15) {
            EXPECT_TRUE(differ) << "every record drew the same frame";
        }
    }
}

TEST_F(ResetTest, StagePoolResetRestoresTheBosses) {
    ResetStagePools();

    struct Boss { const BossState* boss; float hitPoints; };
    // The two bosses get back different hit points: 1020 and 1000.
    for (const Boss& b : {Boss{&BossOne, 1020.0f}, Boss{&BossTwo, 1000.0f}}) {
        EXPECT_EQ(b.boss->x, -500.0f);
        EXPECT_EQ(b.boss->y, 2550.0f);
        EXPECT_EQ(b.boss->entranceTimer, 0.0f);
        EXPECT_EQ(b.boss->hitPoints, b.hitPoints);
        EXPECT_EQ(b.boss->deathTimer, 0.0f);
    }
    for (const BossWarningPicture* warning : {&BossOneWarning, &BossTwoWarning}) {
        EXPECT_EQ(warning->x, -500.0f);
        EXPECT_EQ(warning->y, 2550.0f);
        EXPECT_EQ(warning->speed, 0.0f);
    }
    struct Block { const BossExplosionRecord* records; int count; };
    // The big explosion blocks hold 8 records and the small ones 6.
    for (const Block& block : {Block{BigExplosionsOne, 8}, Block{SmallExplosionsOne, 6}, Block{BigExplosionsTwo, 8},
                               Block{SmallExplosionsTwo, 6}})
        for (int i = 0; i < block.count; ++i) {
            EXPECT_EQ(block.records[i].frame, 0);
            EXPECT_EQ(block.records[i].x, -500.0f);
            EXPECT_EQ(block.records[i].y, 2550.0f);
        }
    EXPECT_EQ(BossOneTimeline, 0);
    EXPECT_EQ(BossTwoTimeline, 0);
    EXPECT_EQ(BossOneFireFrame, 0);
    EXPECT_EQ(BossTwoFireFrame, 0);
    for (int32_t counter : BossOneVolleyCounters)
        EXPECT_EQ(counter, 0);

    // The stage-pool reset leaves the shared play to the stage reset.
    EXPECT_EQ(Missiles[3].active, Scribble);
    // Neither Missiles nor Stars are touched by the stage-pool reset.
    EXPECT_EQ(Stars[3].look, Scribble);
}

// Both random resets draw from the sequence the stage reset seeds from the
// calendar second, so two runs within one second give the same draws.
TEST(StageResetSeed, RunsInTheSameSecondDrawAlike) {
    // Samples draws from both resets: enemy explosion kinds and star x from ResetStageState, and
    // frames of one Fan and one Small pool from ResetStagePools.
    struct Draws {
        std::vector<int32_t> values;
        void Take() {
            values.clear();
            for (const EnemyRecord& enemy : Enemies) values.push_back(enemy.explosionKind);
            for (const StarRecord& star : Stars) values.push_back(int32_t(star.x));
            for (const FanShotRecord& shot : PoolA29) values.push_back(shot.frame);
            for (const SmallShotRecord& shot : PoolB65) values.push_back(shot.frame);
        }
    };
    // Up to three tries, since a second boundary between the two runs would change the seed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        Draws first, second;
        // Both runs call the two resets in the same order, so their draws line up value for value.
        ResetStageState();
        ResetStagePools();
        first.Take();
        ResetStageState();
        ResetStagePools();
        second.Take();
        // The runs count only if the clock still reads the second taken before them.
        if (std::time(nullptr) != before)
            continue;   // a second boundary fell in between; try again
        EXPECT_EQ(first.values, second.values);
        return;
    }
    GTEST_SKIP() << "the clock kept crossing second boundaries";
}
