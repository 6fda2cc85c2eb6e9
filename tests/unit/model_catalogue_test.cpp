// The enemy-shot pool catalogue and the asset catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "game/assets.h"
#include "game/stage_pools.h"

TEST(ShotPoolCatalogue, RowsMatchTheNamedPools) {
    int index = 0;
    // Each row must name, size and point at the pool of its own name, at the
    // index its ShotPoolId gives.
#define VK_CHECK_ROW(Pool, Record, kind, records_, stage_, launcher_)                                 \
    {                                                                                               \
        SCOPED_TRACE(#Pool);                                                                        \
        const EnemyShotPool& row = EnemyShotPools[ShotPoolId::Pool];                                \
        EXPECT_EQ(ShotPoolId::Pool, index++);                                                       \
        EXPECT_STREQ(row.name, #Pool);                                                              \
        EXPECT_EQ(row.count, int32_t(std::size(Pool)));                                             \
        EXPECT_EQ(row.stage, std::strncmp(#Pool, "PoolA", 5) == 0 ? 1 : 2);                        \
        const void* records = row.shots ? static_cast<const void*>(row.shots)                       \
                            : row.smallShots ? static_cast<const void*>(row.smallShots)             \
                            : row.fanShots ? static_cast<const void*>(row.fanShots)                 \
                            : row.ringShots ? static_cast<const void*>(row.ringShots)               \
                                            : static_cast<const void*>(row.armLinks);               \
        EXPECT_EQ(records, static_cast<const void*>(Pool));                                         \
        EXPECT_EQ((row.shots != nullptr) + (row.smallShots != nullptr) + (row.fanShots != nullptr) + \
                      (row.ringShots != nullptr) + (row.armLinks != nullptr),                       \
                  1);                                                                               \
    }
    VK_ENEMY_SHOT_POOLS(VK_CHECK_ROW)
#undef VK_CHECK_ROW
    EXPECT_EQ(index, ShotPoolId::Count);
}

TEST(ShotPoolCatalogue, FamiliesHaveTheirSizes) {
    struct Family { ShotPoolKind kind; ShotPoolLauncher launcher; int stage; int pools; int records; };
    const Family families[] = {
        {ShotPoolKind::Shot, ShotPoolLauncher::AimedVolley, 1, 8, 40},
        {ShotPoolKind::Small, ShotPoolLauncher::Emitter, 1, 7, 35 + 4 * 20 + 2 * 30},
        {ShotPoolKind::Fan, ShotPoolLauncher::Emitter, 1, 10, 2 * 35 + 2 * 25 + 6 * 36},
        {ShotPoolKind::Shot, ShotPoolLauncher::AimedVolley, 2, 12, 60},
        {ShotPoolKind::Small, ShotPoolLauncher::Emitter, 2, 9, 50 + 2 * 20 + 6 * 50},
        {ShotPoolKind::ArmLink, ShotPoolLauncher::Arm, 2, 2, 14},
        {ShotPoolKind::Fan, ShotPoolLauncher::Emitter, 2, 7, 3 * 55 + 2 * 15 + 2 * 35},
        {ShotPoolKind::Ring, ShotPoolLauncher::Emitter, 2, 2, 144},
        {ShotPoolKind::Small, ShotPoolLauncher::FallingGroup, 2, 9, 3 * 2 + 5 * 3 + 4},
    };
    int pools = 0;
    for (const Family& family : families) {
        int found = 0, records = 0;
        for (const EnemyShotPool& pool : EnemyShotPools)
            if (pool.kind == family.kind && pool.launcher == family.launcher && pool.stage == family.stage) {
                ++found;
                records += pool.count;
            }
        EXPECT_EQ(found, family.pools) << "family " << (&family - families);
        EXPECT_EQ(records, family.records) << "family " << (&family - families);
        pools += found;
    }
    EXPECT_EQ(pools, ShotPoolId::Count);
    EXPECT_EQ(ShotPoolId::Count, 66);
}

TEST(AssetCatalogue, HoldsEveryFileInLoadOrder) {
    ASSERT_EQ(Asset::Count, 240);

    // Anchors spread over the order: the first and last loads, the sounds
    // between the enemy fire and the backgrounds, the folders.
    struct Anchor { int id; int index; const char* file; AssetKind kind; };
    const Anchor anchors[] = {
        {Asset::COIN1, 0, "IMAGE/COIN1.BMP", AssetKind::Picture},
        {Asset::MYRCL51G, 27, "IMAGE/MYRCL51G.BMP", AssetKind::Picture},
        {Asset::MYRCL66G, 42, "IMAGE/MYRCL66G.BMP", AssetKind::Picture},
        {Asset::SZAK1, 138, "IMAGE/ZAKU/SZAK1.BMP", AssetKind::Picture},
        {Asset::BOSS11, 156, "IMAGE/BOSS/BOSS11.BMP", AssetKind::Picture},
        {Asset::BOS511, 171, "IMAGE/BOSS/BOS511.BMP", AssetKind::Picture},
        {Asset::VAL402, 177, "IMAGE/VAL402.BMP", AssetKind::Picture},
        {Asset::VAL402Again, 178, "IMAGE/VAL402.BMP", AssetKind::Picture},
        {Asset::VAL20w, 203, "IMAGE/VAL20w.BMP", AssetKind::Picture},
        {Asset::ZFIRE2, 223, "IMAGE/ZFIRE2.BMP", AssetKind::Picture},
        {Asset::SHOT, 224, "SOUND/SHOT.WAV", AssetKind::Sound},
        {Asset::BOM, 225, "SOUND/BOM.WAV", AssetKind::Sound},
        {Asset::Kiti01, 226, "IMAGE/BACK/Kiti01.BMP", AssetKind::Picture},
        {Asset::BBACK8S, 233, "IMAGE/BACK/BBACK8S.BMP", AssetKind::Picture},
        {Asset::TITLEC, 234, "IMAGE/TITLEC.BMP", AssetKind::Picture},
        {Asset::CONTINU1, 239, "IMAGE/CONTINU1.BMP", AssetKind::Picture},
    };
    for (const Anchor& anchor : anchors) {
        SCOPED_TRACE(anchor.file);
        EXPECT_EQ(anchor.id, anchor.index);
        EXPECT_STREQ(AssetCatalogue[anchor.id].file, anchor.file);
        EXPECT_EQ(AssetCatalogue[anchor.id].kind, anchor.kind);
    }
}

TEST(AssetCatalogue, NamesFollowTheFileRules) {
    int pictures = 0;
    std::set<std::string> files;
    const std::set<std::string> lowerCase = {"IMAGE/BACK/Kiti01.BMP", "IMAGE/VAL20w.BMP", "IMAGE/VAL21w.BMP",
                                             "IMAGE/VAL30w.BMP"};
    std::set<std::string> lowerCaseSeen;
    for (const AssetEntry& entry : AssetCatalogue) {
        const std::string file = entry.file;
        SCOPED_TRACE(file);
        if (entry.kind == AssetKind::Picture) {
            ++pictures;
            EXPECT_EQ(file.rfind("IMAGE/", 0), 0u);
            EXPECT_EQ(file.substr(file.size() - 4), ".BMP");
        } else {
            EXPECT_EQ(file.rfind("SOUND/", 0), 0u);
            EXPECT_EQ(file.substr(file.size() - 4), ".WAV");
        }
        bool hasLower = false;
        for (char c : file) hasLower |= c >= 'a' && c <= 'z';
        if (hasLower) lowerCaseSeen.insert(file);
        // Only VAL402 is loaded twice.
        if (!files.insert(file).second) {
            EXPECT_EQ(file, "IMAGE/VAL402.BMP");
        }
    }
    EXPECT_EQ(pictures, 238);
    EXPECT_EQ(files.size(), 239u);
    EXPECT_EQ(lowerCaseSeen, lowerCase);
}
