// The enemy-shot pool catalogue and the asset catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "game/assets.h"
#include "game/stage_pools.h"
#include "support/catalogue_transcription.h"

// Runs one block per pool in VK_ENEMY_SHOT_POOLS order, so index counts the rows as they expand
// and must match each pool's ShotPoolId. The stage is read from the pool's own name: any name
// starting with PoolA is stage 1, every other is stage 2. Exactly one of the five record pointers
// may be set, and it must point at the array that shares the row's name.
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
    // Expands the check once per pool; the kind, records_, stage_ and launcher_ arguments are not
    // used by the check.
    VK_ENEMY_SHOT_POOLS(VK_CHECK_ROW)
#undef VK_CHECK_ROW
    EXPECT_EQ(index, ShotPoolId::Count);
}

// Each family is a kind, launcher and stage triple, together with how many pools it has and their
// summed record count. For example, the stage-1 Small emitter family has 7 pools holding 35 + 4 *
// 20 + 2 * 30 = 175 records.
TEST(ShotPoolCatalogue, FamiliesHaveTheirSizes) {
    struct Family { ShotPoolKind kind; ShotPoolLauncher launcher; int stage; int pools; int records; };
    // No two rows share a triple, so no pool can be counted in two families.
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
        // (&family - families) is the family's index in the table, printed to show which row
        // failed.
        EXPECT_EQ(found, family.pools) << "family " << (&family - families);
        EXPECT_EQ(records, family.records) << "family " << (&family - families);
        pools += found;
    }
    // The families' pool counts add up to 8 + 7 + 10 + 12 + 9 + 2 + 7 + 2 + 9 = 66. Equality with
    // Count means every pool belongs to one of the listed families.
    EXPECT_EQ(pools, ShotPoolId::Count);
    EXPECT_EQ(ShotPoolId::Count, 66);
}

TEST(AssetCatalogue, MatchesTheTranscriptionEntryForEntry) {
    const CatalogueTranscription transcription = ReadCatalogueTranscription();
    ASSERT_EQ(transcription.error, "");
    // These asserts stop the test before the loop indexes entries[i], which would run past the
    // vector if the transcription were short.
    ASSERT_EQ(transcription.entries.size(), 240u) << "the transcription itself";
    ASSERT_EQ(Asset::Count, 240);
    // The first difference says where the program's table went astray; the
    // ones after it usually follow from it.
    for (int i = 0; i < Asset::Count; ++i) {
        const AssetEntry& entry = AssetCatalogue[i];
        const TranscribedAsset& expected = transcription.entries[i];
        // An ASSERT, not an EXPECT, so the report shows only the first mismatch, as the comment
        // above asks.
        ASSERT_TRUE(entry.file == expected.file && entry.kind == expected.kind)
            << "load " << i << ": the program loads the " << KindName(entry.kind) << " " << entry.file
            << ", the catalogue has the " << KindName(expected.kind) << " " << expected.file;
    }
}

// Drawers take a picture's slot by its identifier (AssetSlots[Asset::TITLEC])
// or by counting from one (Asset::MYRCL51G + k), so each identifier must stand
// at its own file's place: the file's bare name, and VAL402Again for the
// second load of VAL402.
TEST(AssetCatalogue, EachIdentifierIsItsFilesBareName) {
    struct Row {
        const char* id;
        int index;
    };
// Turns each catalogue entry into its identifier's spelling paired with its enumerator value, in
// catalogue order.
#define VK_ASSET_ID(id, file, kind) {#id, Asset::id},
    const Row rows[] = {VK_ASSET_CATALOGUE(VK_ASSET_ID)};
#undef VK_ASSET_ID
    // The row count must equal Asset::Count before rows[i] is read for every i.
    ASSERT_EQ(int(std::size(rows)), Asset::Count);
    for (int i = 0; i < Asset::Count; ++i) {
        const std::string file = AssetCatalogue[i].file;
        // Takes the text between the last '/' and the last '.'. For "A/NAME.EXT", rfind gives 1
        // and 6, so substr(2, 4) is "NAME". With no '/', rfind's npos + 1 wraps to 0 and the name
        // starts at the beginning.
        const std::string bare = file.substr(file.rfind('/') + 1, file.rfind('.') - file.rfind('/') - 1);
        const std::string id = rows[i].id;
        SCOPED_TRACE(file);
        EXPECT_EQ(rows[i].index, i);
        // VAL402Again is the one identifier that differs from its file's bare name, so it is
        // compared as VAL402.
        EXPECT_EQ(id == "VAL402Again" ? "VAL402" : id, bare);
    }
    // The second load of VAL402 must sit directly after the first.
    EXPECT_EQ(Asset::VAL402Again, Asset::VAL402 + 1);
}
