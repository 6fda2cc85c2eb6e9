// The present and the row dissolve of a screen transition.
#include <algorithm>
#include <cstdlib>

#include "unit/draw_fixture.h"

namespace {

// Snapshot pixels tell their own column exactly and their row modulo 32, at either depth.
uint32_t Code(int x, int y) { return ExactRgb(uint32_t(x >> 5), 32u | uint32_t(y & 31), uint32_t(x & 31)); }
// Rebuilds x from the top five bits of red and of blue: x = 180 is stored as 41 and 165, and gives
// back 5 and 20, so 5 × 32 + 20 = 180.
int CodeX(uint32_t p) { return int((p >> 19) & 31) << 5 | int((p >> 3) & 31); }

class DrawTransition : public DrawTest {
protected:
    // The snapshot's pixels are written straight through Bits with Code(x, y), so every later
    // pixel read back names its source column.
    void SetUp() override {
        DrawTest::SetUp();
        Open();
        elDraw::SetClipRect(FieldOffsetX, 0, FieldOffsetX + 360, BuildScreenHeight);
        pf::Surface* snap = SurfaceTable[SnapshotSlot].surface;
        for (int y = 0; y < snap->Height(); ++y)
            for (int x = 0; x < snap->Width(); ++x)
                if (snap->BitsPerPixel() == 16)
                    reinterpret_cast<uint16_t*>(snap->Bits() + y * snap->Pitch())[x] = uint16_t(PixelOf(Code(x, y)));
                else
                    reinterpret_cast<uint32_t*>(snap->Bits() + y * snap->Pitch())[x] = PixelOf(Code(x, y));
    }
    // Direction −1 with a step starts the row dissolve; TearDown clears step and direction again.
    void Start(int bands, int step) {
        TransitionStyle = 3;
        TransitionBands = bands;
        TransitionStep = step;
        TransitionDirection = -1;
    }
};

struct RowReport {
    // The extreme starting values are replaced by the first drawn row's shift.
    int drawn = 0, skipped = 0, minShift = 1 << 20, maxShift = -(1 << 20);
};

// Reads back every row of the play field after one dissolve frame.
RowReport ReadRows(int s) {
    RowReport rep;
    const int probe = FieldOffsetX + 180;
    for (int y = 0; y < BuildScreenHeight; ++y) {
        uint32_t p = pf::headless::LastFramePixel(probe, y);
        // Rows whose index is a multiple of s show the new, cleared frame.
        if (y % s == 0) {
            EXPECT_EQ(p, 0u) << "row " << y << " belongs to the new frame";
            ++rep.skipped;
            continue;
        }
        if (p == 0) continue;   // the row's blit fell outside the snapshot (narrow builds)
        // A probe that reads source column 190 gives a shift of −10.
        const int shift = probe - CodeX(p);
        // Green carries the row mod 32, so this checks that the row came from the same row of the
        // snapshot.
        EXPECT_EQ(p & 0x00FF00, Code(0, y) & 0x00FF00) << "row " << y;
        bool whole = true;
        for (int x = FieldOffsetX; x < FieldOffsetX + 360; ++x) {
            // Columns that the shift brings in from beyond the snapshot's edge stay as they were.
            const bool fromSnapshot = x - shift >= 0 && x - shift < BuildScreenWidth;
            whole = whole && pf::headless::LastFramePixel(x, y) == (fromSnapshot ? Code(x - shift, y) : 0u);
        }
        EXPECT_TRUE(whole) << "row " << y << " is not one shifted copy";
        // The column left of the field stays black; when the field starts at 0 there is no such
        // column, and the read answers 0xFFFFFFFF.
        EXPECT_EQ(pf::headless::LastFramePixel(FieldOffsetX - 1, y), FieldOffsetX > 0 ? 0u : 0xFFFFFFFFu);
        ++rep.drawn;
        rep.minShift = std::min(rep.minShift, shift);
        rep.maxShift = std::max(rep.maxShift, shift);
    }
    return rep;
}

TEST_F(DrawTransition, RowDissolveDrawsTheOldRowsShakenMoreEachStep) {
    const int b = 26;
    // Step 26 shakes rows by −1 to 0, step 2 by −25 to 24, and step 1 draws no old row at all.
    struct Case { int s, lowest, highest; } cases[] = {{26, -1, 0}, {2, -25, 24}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        // A fixed seed makes the shakes repeat from run to run.
        std::srand(7);
        elDraw::ClearBackBuffer();
        Start(b, c.s);
        elDraw::Present();
        RowReport rep = ReadRows(c.s);
        // For a height of 480 and s = 2 that is 480 − 240 = 240 rows of the old picture.
        const int rowsOfOld = BuildScreenHeight - (BuildScreenHeight + c.s - 1) / c.s;
        if (FieldOffsetX > 0) {
            EXPECT_EQ(rep.drawn, rowsOfOld);
        }
        if (c.s == 1) {
            EXPECT_EQ(rep.drawn, 0);
            continue;
        }
        EXPECT_GE(rep.minShift, c.lowest);
        EXPECT_LE(rep.maxShift, c.highest);
        if (FieldOffsetX > 0) {
            // Over hundreds of rows both ends of the range turn up.
            EXPECT_LE(rep.minShift, c.lowest + (c.s == 2 ? 3 : 0));
            EXPECT_GE(rep.maxShift, c.highest - (c.s == 2 ? 3 : 0));
        }
    }
}

TEST_F(DrawTransition, StepCountsDownToZeroOverNPresents) {
    const int n = 26;
    // The step falls by one with each present and clears the direction on reaching 0; further
    // presents leave it at 0.
    Start(n, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(TransitionStep, n - i);
        elDraw::Present();
    }
    EXPECT_EQ(TransitionStep, 0);
    EXPECT_EQ(TransitionDirection, 0);
    EXPECT_EQ(pf::headless::PresentCount(), n);
    elDraw::Present();
    EXPECT_EQ(TransitionStep, 0);
}

TEST_F(DrawTransition, VerticalBlankWaitFollowsTheFlag) {
    elDraw::SetVSync(1);
    elDraw::Present();
    // Only a present with the flag set waits for the vertical blank, while every present is
    // counted.
    EXPECT_EQ(pf::headless::VerticalBlankCount(), 1);
    elDraw::SetVSync(0);
    elDraw::Present();
    EXPECT_EQ(pf::headless::VerticalBlankCount(), 1);
    EXPECT_EQ(pf::headless::PresentCount(), 2);
    EXPECT_EQ(pf::headless::LastFrameWidth(), BuildScreenWidth);
}

}  // namespace
