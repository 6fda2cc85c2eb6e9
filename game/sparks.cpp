// Missile sparks: thrown at every missile while missiles overlap a boss, they
// jitter and sink and die below a floor measured from that boss.
#include <cstdlib>

#include "engine/elDraw.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"
#include "game/stage_pools.h"

namespace {

// Only the first three records of a block are ever lit.
constexpr int SparksUsed = 3;

}  // namespace

void EmitMissileSparks(SparkBlock* table) {
    // Every missile record lights its free sparks, in flight or not; sparks at
    // retired or parked missiles lie off the field and sink out again.
    for (int k = 0; k < SparkBlockCount; ++k) {
        const MissileRecord& missile = Missiles[k];
        for (int s = 0; s < SparksUsed; ++s) {
            SparkRecord& spark = table[k].sparks[s];
            if (spark.active != 0) continue;
            spark.active = 1;
            spark.x = float(missile.x) + 23.0f;
            spark.y = float(missile.y);
        }
    }
}

void DrawSparks(const SparkBlock* table) {
    const int slot = AssetSlots[Asset::HAHEN2];
    for (int k = 0; k < SparkBlockCount; ++k) {
        for (int s = 0; s < SparksUsed; ++s) {
            const SparkRecord& spark = table[k].sparks[s];
            elDraw::DrawSprite(int(spark.x), int(spark.y), slot, 0, 0, 14, 14);
        }
    }
}

void UpdateSparks(SparkBlock* table, const BossState& boss) {
    for (int k = 0; k < SparkBlockCount; ++k) {
        for (int s = 0; s < SparksUsed; ++s) {
            SparkRecord& spark = table[k].sparks[s];
            if (spark.active == 1) {
                const int right = std::rand() % 5;
                const int left = std::rand() % 5;
                spark.x = spark.x + float(right) - float(left);
                const int down = std::rand() % 20;
                const int up = std::rand() % 12;
                spark.y = spark.y + float(down) - float(up);
            }
            if (spark.y >= boss.y + 320.0f + float(std::rand() % 40)) {
                spark.active = 0;
                spark.x = SparkParkedX;
                spark.y = SparkParkedY;
            }
        }
    }
}
