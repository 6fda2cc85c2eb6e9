// What the families of enemy-shot pools share: the catalogue facts their
// tables are checked against, hit boxes, looks, the lookup from a pool to its
// row, and the movers and drawers through which UpdateShotPool and
// DrawShotPool reach each family.
//
// Each family keeps its table of rows and its routines in a file of its own:
// shot_pools_volleys.cpp, shot_pools_timers.cpp, shot_pools_emitters.cpp,
// shot_pools_fan_ring.cpp, shot_pools_falling.cpp. A routine looks up its
// pool's row and never names a pool, so changing a pattern means changing a row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>

#include "engine/elDraw.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/stage_pools.h"

namespace Pools {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr int PoolCount = ShotPoolId::Count;

// What the catalogue says about each pool, at compile time, so that every
// family can check its table against it.
struct CatalogueFacts {
    ShotPoolKind kind;
    int count;
    int stage;
    ShotPoolLauncher launcher;
};

inline constexpr std::array<CatalogueFacts, PoolCount> Catalogue = {{
#define VK_SHOT_POOL_FACTS(name, Record, kind, count, stage, launcher) \
    {ShotPoolKind::kind, count, stage, ShotPoolLauncher::launcher},
    VK_ENEMY_SHOT_POOLS(VK_SHOT_POOL_FACTS)
#undef VK_SHOT_POOL_FACTS
}};

// For each pool, the index of its row in a family's table, or -1.
template <typename Row, std::size_t N>
constexpr std::array<int8_t, PoolCount> RowIndex(const std::array<Row, N>& rows) {
    std::array<int8_t, PoolCount> index{};
    for (auto& i : index) i = -1;
    for (std::size_t r = 0; r < N; ++r) index[rows[r].pool] = int8_t(r);
    return index;
}

// The row of `pool` in a family's table, or null when the pool is not of the
// family.
template <typename Row, std::size_t N>
const Row* FindRow(const std::array<Row, N>& rows, const std::array<int8_t, PoolCount>& index, int pool) {
    return index[pool] < 0 ? nullptr : &rows[index[pool]];
}

// Whether a family's table has one row, and only one, for exactly the pools of
// the catalogue that `belongs` picks; a routine can then index its table by
// any pool that reaches it.
template <typename Row, std::size_t N, typename Belongs>
constexpr bool RowsMatchCatalogue(const std::array<Row, N>& rows, Belongs belongs) {
    for (std::size_t a = 0; a < N; ++a)
        for (std::size_t b = a + 1; b < N; ++b)
            if (rows[a].pool == rows[b].pool) return false;
    const auto index = RowIndex(rows);
    for (int p = 0; p < PoolCount; ++p)
        if ((index[p] >= 0) != belongs(Catalogue[p])) return false;
    return true;
}

// A volley timer fires its pool's records in the groups that the pool's
// emitter writes as one, so the two families' tables must give each pool the
// same group: otherwise a launch writes records of the next group, or is
// refused when that group would run past the pool. Each family keeps its table
// to itself, so this is checked when the program is linked. The emitters' file
// defines LaunchGroupAgreed<pool, group> for its rows and the timers' file
// refers to it for its rows. A timer whose group differs from its emitter's
// refers to one that is defined nowhere, and the link fails with "undefined
// reference to Pools::LaunchGroupAgreed<15, 4>()": the pool's ShotPoolId and
// the timer's group.
template <int Pool, int Group>
void LaunchGroupAgreed();

// The agreements of every row of a table with `pool` and `group` fields, kept
// in the object file by the caller (a used array of them).
template <const auto& Rows, std::size_t... I>
constexpr auto LaunchGroups(std::index_sequence<I...>) {
    return std::array{&LaunchGroupAgreed<Rows[I].pool, Rows[I].group>...};
}
template <const auto& Rows>
constexpr auto LaunchGroups() {
    return LaunchGroups<Rows>(std::make_index_sequence<Rows.size()>());
}

inline BossState& BossOf(int pool) { return Catalogue[pool].stage == 1 ? BossOne : BossTwo; }

inline void Park(float& x, float& y) {
    x = ParkedX;
    y = ParkedY;
}

// Offsets of the shot's corner from the ship's corner that touch the ship,
// bounds included.
struct ShipOffsetBox {
    float left, right;     // x - PlayerX
    float top, bottom;     // y - PlayerY
};

constexpr ShipOffsetBox SmallBox{10, 30, 20, 30};
constexpr ShipOffsetBox LargeBox{-10, 30, 0, 30};

inline bool Touches(float x, float y, const ShipOffsetBox& box) {
    const float dx = x - PlayerX;
    const float dy = y - PlayerY;
    return dx >= box.left && dx <= box.right && dy >= box.top && dy <= box.bottom;
}

// How a record picks its source cell from the pool's picture.
enum class CellRule : uint8_t {
    Fixed,       // one cell (left, 0, left + width, height) for every record
    PerRecord,   // cell i mod cycle of a row of width-wide cells, fixed per record
    EvenOdd,     // even records the cell at left, odd ones the cell at oddLeft
    Animated,    // cell `frame` of a strip of cycle cells, advanced on every draw
};

struct Look {
    int asset = 0;
    CellRule rule = CellRule::Fixed;
    int16_t width = 0, height = 0;
    int16_t left = 0;
    int16_t oddLeft = 0;
    int16_t cycle = 1;
};

constexpr Look Fixed(int asset, int left, int width, int height) {
    return {.asset = asset, .rule = CellRule::Fixed, .width = int16_t(width), .height = int16_t(height),
            .left = int16_t(left)};
}
constexpr Look PerRecord(int asset, int size, int cycle) {
    return {.asset = asset, .rule = CellRule::PerRecord, .width = int16_t(size), .height = int16_t(size),
            .cycle = int16_t(cycle)};
}
constexpr Look EvenOdd(int asset, int evenLeft, int oddLeft, int size) {
    return {.asset = asset, .rule = CellRule::EvenOdd, .width = int16_t(size), .height = int16_t(size),
            .left = int16_t(evenLeft), .oddLeft = int16_t(oddLeft)};
}
constexpr Look Animated(int asset, int size, int cells) {
    return {.asset = asset, .rule = CellRule::Animated, .width = int16_t(size), .height = int16_t(size),
            .cycle = int16_t(cells)};
}

constexpr Look Strip20 = Animated(Asset::VAL20241, 20, 24);
constexpr Look Dot20 = Fixed(Asset::VALL20, 0, 20, 20);

// Draws every record of a pool, active or not: a free record lies outside the
// play field and the clip hides it. Each animated record steps on every draw.
template <typename Record>
void DrawRecords(Record* shots, int count, const Look& look) {
    for (int i = 0; i < count; ++i) {
        Record& r = shots[i];
        int left = look.left;
        switch (look.rule) {
        case CellRule::Fixed: break;
        case CellRule::PerRecord: left = look.width * (i % look.cycle); break;
        case CellRule::EvenOdd: left = (i % 2 == 0) ? look.left : look.oddLeft; break;
        case CellRule::Animated: left = look.width * r.frame; break;
        }
        elDraw::DrawSprite(int(r.x), int(r.y), AssetSlots[look.asset], left, 0, left + look.width, look.height);
        if (look.rule == CellRule::Animated) {
            r.frame += 1;
            if (r.frame >= look.cycle) r.frame = 0;
        }
    }
}

// The families' movers and drawers, one pair per record kind.
void MoveVolley(ShotRecord* shots);
void DrawVolley(int pool, ShotRecord* shots);
void MoveFalling(int pool, SmallShotRecord* shots, int count);
void DrawFalling(int pool, SmallShotRecord* shots, int count);
void MoveFlight(int pool, FanShotRecord* shots, int count);
void MoveFlight(int pool, RingShotRecord* shots, int count);
void DrawFlight(int pool, FanShotRecord* shots, int count);
void DrawFlight(int pool, RingShotRecord* shots, int count);

}  // namespace Pools
