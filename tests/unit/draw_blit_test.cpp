// Clipped sprite blits, the clear and the snapshot.
#include "unit/draw_fixture.h"

namespace {

// Every pixel of the test picture tells where it came from, at either depth:
// its column exactly, its row modulo 64; never black.
uint32_t Coded(int x, int y) { return ExactRgb(uint32_t(x >> 4), uint32_t(y & 63), 16u | uint32_t(x & 15)); }

// A fixture that loads the coded picture and narrows the clip rectangle to the play field, so
// every test starts with the same slot and clip.
class DrawClip : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Open();
        // The picture is 380 wide, 20 more than the field, so one sprite can overhang both edges
        // at once.
        WriteFile("vkdraw/CODED.BMP", testbmp::Make(380, 200, Coded));
        slot = elDraw::LoadObject("vkdraw/CODED.BMP", 2);
        // An ASSERT in SetUp ends the test if the picture lands in any slot but 4.
        ASSERT_EQ(slot, 4);
        // The right and bottom values are exclusive, as the `x < ClipRect[2]` check in the test
        // below shows.
        elDraw::SetClipRect(FieldOffsetX, 0, FieldOffsetX + 360, BuildScreenHeight);
    }
    int slot = 0;
};

TEST_F(DrawClip, SpritesAreClippedToThePlayField) {
    const int f = FieldOffsetX, bottom = BuildScreenHeight;
    // `outside` is what drawers may test to skip the call: only a sprite that
    // leaves nothing at all, not even an empty strip on an edge.
    struct Case {
        const char* name;
        int x, y, l, t, r, b;
        // A sprite that only touches an edge is not outside. With width 40, x = f - 40 ends
        // exactly at the field's left edge and gives false, while f - 41 gives true. The same
        // holds for f + 360 against f + 361, for y = bottom against bottom + 1, and for y = -10
        // against -11.
        bool outside;
    } cases[] = {
        {"left edge: columns 20-39 at the field's first 20", f - 20, 50, 0, 0, 40, 10, false},
        {"right edge: columns 0-9 at the field's last 10", f + 350, 50, 0, 0, 40, 10, false},
        {"parked at -500", -500, 500, 0, 0, 40, 10, true},
        {"parked far below", -500, 2550, 0, 0, 40, 10, true},
        {"just left of the field", f - 40, 50, 0, 0, 40, 10, false},
        {"one more left", f - 41, 50, 0, 0, 40, 10, true},
        {"one column in on the left", f - 39, 50, 0, 0, 40, 10, false},
        {"right of the field", f + 360, 50, 0, 0, 40, 10, false},
        {"one more right", f + 361, 50, 0, 0, 40, 10, true},
        {"below the screen", f + 10, bottom, 0, 0, 40, 10, false},
        {"one more below", f + 10, bottom + 1, 0, 0, 40, 10, true},
        {"just above the screen", f + 10, -10, 0, 0, 40, 10, false},
        {"one more above", f + 10, -11, 0, 0, 40, 10, true},
        {"last row showing at the top", f + 10, -9, 0, 0, 40, 10, false},
        {"360-wide tile whole", f, 300, 0, 0, 360, 200, false},
        {"360-wide tile at y -100", f, -100, 0, 0, 360, 200, false},
        {"overhang on both sides", f - 10, 20, 0, 0, 380, 10, false},
        {"inner source rectangle", f + 100, 100, 30, 40, 70, 60, false},
        {"inner source rectangle just left", f - 40, 100, 30, 40, 70, 60, false},
        {"inner source rectangle one more left", f - 41, 100, 30, 40, 70, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(elDraw::WhollyOutsideClip(c.x, c.y, c.l, c.t, c.r, c.b), c.outside);
        // Cleared before each case so that the full-screen scan sees only this draw.
        elDraw::ClearBackBuffer();
        elDraw::DrawSprite(c.x, c.y, slot, c.l, c.t, c.r, c.b);
        const int w = c.r - c.l, h = c.b - c.t;
        for (int y = 0; y < BuildScreenHeight; ++y)
            for (int x = 0; x < BuildScreenWidth; ++x) {
                // A pixel is drawn only if it is both inside the clip and inside the sprite's
                // destination rectangle.
                const bool inside = x >= ClipRect[0] && x < ClipRect[2] && y >= ClipRect[1] && y < ClipRect[3] &&
                                    x >= c.x && x < c.x + w && y >= c.y && y < c.y + h;
                // Maps the screen pixel back to the source pixel it came from. In the left-edge
                // case, x = f - 20 and l = 0, so screen column f shows source column 20.
                const uint32_t expected = inside ? Coded(x - c.x + c.l, y - c.y + c.t) : 0u;
                // ASSERT stops this case at its first wrong pixel instead of reporting thousands.
                ASSERT_EQ(Back(x, y), expected) << "at " << x << "," << y;
            }
    }
}

// Row y of this picture holds opaque spans of y + 1 pixels, one to three
// keyed pixels apart, from a start that shifts with the row: every span length
// the keyed copy treats differently, at either depth, at every alignment.
bool SpanOpaque(int x, int y) {
    // Row 2, for example, has length 3 and period 3 + 1 + 2 = 6, with at = x + 4, so columns 2 to
    // 4 are opaque and 5 to 7 are keyed.
    const int length = y + 1, period = length + 1 + y % 3, at = x + period - y % 5;
    return at % period < length;
}

TEST_F(DrawClip, KeyedSpansOfEveryLengthCopyExactly) {
    // 160 rows give span lengths from 1 to 160.
    const int w = 340, h = 160;
    WriteFile("vkdraw/SPANS.BMP", testbmp::Make(w, h, [](int x, int y) { return SpanOpaque(x, y) ? Coded(x, y) : 0u; }));
    const int spans = elDraw::LoadObject("vkdraw/SPANS.BMP", 2);
    const int f = FieldOffsetX;
    struct Case {
        const char* name;
        int x, y, l, r;
    } cases[] = {
        {"whole rows", f + 10, 100, 0, w},
        {"cut by the field's left edge", f - 37, 100, 0, w},
        {"cut by the field's right edge", f + 60, 100, 0, w},
        {"inner columns, cutting spans", f + 20, 300, 13, 331},
    };
    // The fill colour as the back buffer holds it, which is what keyed pixels must leave
    // unchanged.
    const uint32_t background = AsShown(0x204060);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillBack(0x204060);
        elDraw::DrawSprite(c.x, c.y, spans, c.l, 0, c.r, h);
        // Mismatches are counted rather than asserted pixel by pixel, which keeps a failure's
        // output to one line per case.
        int mismatches = 0;
        for (int y = 0; y < BuildScreenHeight; ++y)
            for (int x = 0; x < BuildScreenWidth; ++x) {
                // Source coordinates of this screen pixel; `drawn` then requires them to fall
                // inside the chosen columns and on an opaque span.
                const int sx = x - c.x + c.l, sy = y - c.y;
                const bool drawn = x >= ClipRect[0] && x < ClipRect[2] && y >= ClipRect[1] && y < ClipRect[3] &&
                                   sx >= c.l && sx < c.r && sy >= 0 && sy < h && SpanOpaque(sx, sy);
                mismatches += Back(x, y) != (drawn ? Coded(sx, sy) : background);
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(DrawClip, KeyedPixelsLeaveTheBackBufferAndOpaqueCopiesThem) {
    // Pixel 1 is black, the keyed value, and the others are white.
    WriteFile("vkdraw/HOLE.BMP", testbmp::Make(4, 1, [](int x, int) { return x == 1 ? 0u : 0xFFFFFFu; }));
    const int hole = elDraw::LoadObject("vkdraw/HOLE.BMP", 2);
    FillBack(0x204060);
    elDraw::DrawSprite(FieldOffsetX, 5, hole, 0, 0, 4, 1);
    EXPECT_EQ(Back(FieldOffsetX, 5), 0xFFFFFFu);
    EXPECT_EQ(Back(FieldOffsetX + 1, 5), AsShown(0x204060));
    elDraw::DrawOpaque(FieldOffsetX, 6, hole, 0, 0, 4, 1);
    // DrawOpaque copies the keyed pixel as black instead of skipping it.
    EXPECT_EQ(Back(FieldOffsetX + 1, 6), 0u);
    EXPECT_EQ(Back(FieldOffsetX + 2, 6), 0xFFFFFFu);
}

TEST_F(DrawClip, ClearBlackensAndTheSnapshotCopiesTheWholeFrame) {
    // The clip is widened to the whole screen so that a sprite in the bottom-right corner is
    // drawn.
    elDraw::SetClipRect(0, 0, BuildScreenWidth, BuildScreenHeight);
    elDraw::DrawSprite(BuildScreenWidth - 40, BuildScreenHeight - 40, slot, 0, 0, 40, 40);
    elDraw::CopyScreenToObject(SnapshotSlot, 0, 0, BuildScreenWidth, BuildScreenHeight);
    pf::Surface* snap = SurfaceTable[SnapshotSlot].surface;
    // The bottom-right screen pixel comes from source pixel (39, 39) of the 40 by 40 sprite placed
    // at width - 40, height - 40.
    EXPECT_EQ(SurfacePixel(snap, BuildScreenWidth - 1, BuildScreenHeight - 1), PixelOf(Coded(39, 39)));
    EXPECT_EQ(SurfacePixel(snap, 0, 0), 0u);
    elDraw::ClearBackBuffer();
    EXPECT_EQ(Back(BuildScreenWidth - 1, BuildScreenHeight - 1), 0u);
    // The snapshot still holds the pixel after the clear, so it was copied rather than shared with
    // the back buffer.
    EXPECT_EQ(SurfacePixel(snap, BuildScreenWidth - 1, BuildScreenHeight - 1), PixelOf(Coded(39, 39)));
}

}  // namespace
