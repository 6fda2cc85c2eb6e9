// Loading pictures into the surface table, colour keys, lost surfaces.
#include "unit/draw_fixture.h"

namespace {

// The box text every unreadable picture in this file must produce, whatever the reason its bytes
// fail.
constexpr const char* CannotRead = "elDraw::LoadObject : BMPファイルを読み込めません";

// Loads hand out entries counting up from 4, and loading a name again gives a new entry with its
// own surface holding equal pixels.
TEST_F(DrawTest, PicturesTakeEntriesFromFourInLoadOrder) {
    Open();
    WriteFile("vkdraw/A.BMP", Solid(4, 3, 0xFF0000));
    WriteFile("vkdraw/B.BMP", Solid(5, 2, 0x00FF00));
    EXPECT_EQ(elDraw::LoadObject("vkdraw/A.BMP", 2), 4);
    EXPECT_EQ(elDraw::LoadObject("vkdraw/B.BMP", 2), 5);
    EXPECT_EQ(elDraw::LoadObject("vkdraw/A.BMP", 2), 6);   // the same name again: a second entry
    EXPECT_EQ(SurfaceTable[5].width, 5);
    EXPECT_EQ(SurfaceTable[5].height, 2);
    EXPECT_STREQ(SurfaceTable[6].name, "vkdraw/A.BMP");
    EXPECT_EQ(SurfacePixel(SurfaceTable[6].surface, 1, 1), SurfacePixel(SurfaceTable[4].surface, 1, 1));
    EXPECT_NE(SurfaceTable[6].surface, SurfaceTable[4].surface);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
}

TEST_F(DrawTest, NamesOfThirtyCharactersLoadAndLongerAreRefusedBeforeTakingAnEntry) {
    Open();
    // 7 + 19 + 4 = 30 characters; one more N makes 31, which is refused with a box and leaves
    // entry 5 unnamed, so the next good load still gets 5.
    const std::string thirty = "vkdraw/" + std::string(19, 'N') + ".BMP";
    ASSERT_EQ(thirty.size(), 30u);
    WriteFile(thirty, Solid(2, 2, 0x123456));
    EXPECT_EQ(elDraw::LoadObject(thirty.c_str(), 2), 4);
    const std::string longer = "vkdraw/" + std::string(20, 'N') + ".BMP";
    EXPECT_EQ(elDraw::LoadObject(longer.c_str(), 2), 0);
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
    EXPECT_EQ(BoxText(0), "elDraw::LoadObject : ファイル名またはリソース名が長すぎます");
    EXPECT_EQ(SurfaceTable[5].name[0], '\0');
    EXPECT_EQ(elDraw::LoadObject(thirty.c_str(), 2), 5);
}

TEST_F(DrawTest, The497thLoadFindsNoFreeEntry) {
    Open();
    auto bytes = Solid(1, 1, 0xFFFFFF);
    // One resource serves every load, so no file is needed.
    pf::AddResource("vkdot", "BITMAP", bytes.data(), bytes.size());
    // The 496 loads take entries 4 through 499.
    for (int i = 0; i < 496; ++i) ASSERT_EQ(elDraw::LoadObject("vkdot", 2), 4 + i);
    EXPECT_EQ(elDraw::LoadObject("vkdot", 2), 0);
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
    EXPECT_EQ(BoxText(0), "elDraw::LoadObject : オブジェクト数が多過ぎます");
}

TEST_F(DrawTest, LookUpOrderIsFullPathResourceThenFileThenResourceByName) {
    Open();
    auto red = Solid(2, 2, 0xFF0000), green = Solid(2, 2, 0x00FF00), blue = Solid(2, 2, 0x0000FF);
    const int bpp = BackBuffer->BitsPerPixel();
    // The colour comes back as 0x00BBGGRR, the order the fixture's Bgr swaps, so red reads
    // 0x0000FF and blue 0xFF0000.
    auto colourOf = [&](int slot) { return pf::ColorFromPixel(SurfacePixel(SurfaceTable[slot].surface, 1, 1), bpp); };

    WriteFile("vkdraw/ORDER.BMP", red);
    pf::AddResource("vkdraw/ORDER.BMP", "BITMAP", green.data(), green.size());
    EXPECT_EQ(colourOf(elDraw::LoadObject("vkdraw/ORDER.BMP", 2)), 0x0000FFu);   // the file (red) wins

    // A resource registered under the full path from Path is looked up before the file of the
    // short name.
    pf::AddResource(Path("vkdraw/ORDER.BMP").c_str(), "BITMAP", blue.data(), blue.size());
    EXPECT_EQ(colourOf(elDraw::LoadObject("vkdraw/ORDER.BMP", 2)), 0xFF0000u);   // full-path resource (blue)

    pf::AddResource("vkdraw/ONLYRES.BMP", "BITMAP", green.data(), green.size());
    int slot = elDraw::LoadObject("vkdraw/ONLYRES.BMP", 2);
    // With no such file, the resource named as requested is used; the two loads above took entries
    // 4 and 5.
    EXPECT_EQ(slot, 6);
    EXPECT_EQ(colourOf(slot), 0x00FF00u);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);
}

TEST_F(DrawTest, BadPicturesGiveTheErrorBoxAndSlotZeroAndTheProgramGoesOn) {
    Open();
    auto good = Solid(8, 8, 0xFFFFFF);
    auto huge = good;
    // Bytes 18–21 and 22–25 are the width and height fields; both are set to 100000,
    // little-endian.
    for (int i = 0; i < 4; ++i) huge[18 + i] = huge[22 + i] = uint8_t(100000u >> (8 * i));
    const std::string text = "not a picture";
    struct Case { const char* name; std::vector<uint8_t> bytes; bool write; } cases[] = {
        {"vkdraw/MISSING.BMP", {}, false},
        {"vkdraw/TEXT.BMP", {text.begin(), text.end()}, true},
        {"vkdraw/TRUNC.BMP", {good.begin(), good.begin() + good.size() / 2}, true},
        {"vkdraw/HUGE.BMP", huge, true},
        {"vkdraw/EMPTY.BMP", {}, true},
    };
    // Every failed load still takes an entry, so the expected entry moves on by one per case.
    int expectedEntry = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so a file left over from an earlier run cannot satisfy the missing case.
        RemoveFile(c.name);
        if (c.write) WriteFile(c.name, c.bytes);
        // Cleared so each case is checked for exactly one box of its own.
        pf::headless::ClearErrorBoxes();
        EXPECT_EQ(elDraw::LoadObject(c.name, 2), 0);
        ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
        EXPECT_EQ(BoxText(0), CannotRead);
        // The failed load keeps its entry, without a surface.
        EXPECT_STREQ(SurfaceTable[expectedEntry].name, c.name);
        EXPECT_EQ(SurfaceTable[expectedEntry].surface, nullptr);
        ++expectedEntry;
    }
    // Slot 0 draws internal surface 0 (black here); a good picture still loads and draws.
    elDraw::SetClipRect(0, 0, BuildScreenWidth, BuildScreenHeight);
    FillBack(0x404040);
    elDraw::DrawSprite(10, 10, 0, 0, 0, 8, 8);
    // The grey stays, so slot 0 puts nothing visible over it; AsShown allows for 16-bit rounding
    // of 0x40.
    EXPECT_EQ(Back(12, 12), AsShown(0x404040));
    WriteFile("vkdraw/GOOD.BMP", good);
    int slot = elDraw::LoadObject("vkdraw/GOOD.BMP", 2);
    EXPECT_EQ(slot, expectedEntry);
    elDraw::DrawSprite(10, 10, slot, 0, 0, 8, 8);
    // White survives both depths unchanged, so it is compared directly.
    EXPECT_EQ(Back(12, 12), 0xFFFFFFu);
}

TEST_F(DrawTest, MatchingTheColourKeyLeavesPixelZeroAsItWas) {
    // Run at both desktop depths; the Release at the end of each pass lets the next Open start
    // fresh.
    for (int desktop : {16, 32}) {
        SCOPED_TRACE(desktop);
        pf::headless::SetDesktopDepth(desktop);
        Open();
        const int bpp = BackBuffer->BitsPerPixel();
        WriteFile("vkdraw/KEY.BMP", testbmp::Make(3, 3, [](int x, int y) { return x == 0 && y == 0 ? 0x336699u : 0u; }));
        int slot = elDraw::LoadObject("vkdraw/KEY.BMP", 2);
        ASSERT_EQ(slot, 4);
        pf::Surface* s = SurfaceTable[slot].surface;
        // 0x336699 as a colour value is 0x996633.
        EXPECT_EQ(SurfacePixel(s, 0, 0), pf::PixelFromColor(0x996633, bpp));
        // The surface's own value of a colour, read through a lock that first says "still drawing".
        pf::headless::StillDrawingLocks(3);
        // The lock answers still drawing three times first; red is 0xF800 in 5-6-5 and 0xFF0000 at
        // 32 bits.
        EXPECT_EQ(elDraw::MatchColor(s, Rgb(255, 0, 0)), bpp == 16 ? 0xF800u : 0xFF0000u);
        // After matching, pixel (0, 0) still holds the picture's own colour.
        EXPECT_EQ(SurfacePixel(s, 0, 0), pf::PixelFromColor(0x996633, bpp));
        elDraw::Release();
    }
}

// Draws the picture in `slot` at (300, 100) and presents.
void Frame(int slot) {
    elDraw::ClearBackBuffer();
    // The 4 by 4 sprite at (300, 100) covers the probe pixel (301, 101).
    elDraw::DrawSprite(300, 100, slot, 0, 0, 4, 4);
    elDraw::Present();
}

TEST_F(DrawTest, ALostSurfaceMissesOneFrameAndPicturesReloadIntoTheirSlots) {
    Open();
    WriteFile("vkdraw/LOST.BMP", Solid(4, 4, 0xFFFF00));
    WriteFile("vkdraw/OTHER.BMP", Solid(4, 4, 0x00FFFF));
    ASSERT_EQ(elDraw::LoadObject("vkdraw/LOST.BMP", 2), 4);
    ASSERT_EQ(elDraw::LoadObject("vkdraw/OTHER.BMP", 2), 5);
    Frame(4);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0xFFFF00u);

    pf::headless::MarkAllSurfacesLost();
    Frame(4);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0u);   // that frame misses the sprite
    // The next frame shows the picture again in the same slot, and slot 5 has reloaded too, with
    // no box.
    Frame(4);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0xFFFF00u);
    Frame(5);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0x00FFFFu);
    EXPECT_EQ(pf::headless::ErrorBoxCount(), 0);

    // The renderer loses its device during a present: that frame is not shown.
    pf::headless::LoseDeviceOnNextPresent();
    // Both presents below are counted even though the first frame is never shown.
    const int shown = pf::headless::PresentCount();
    Frame(4);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0x00FFFFu);   // still the frame before
    Frame(4);
    EXPECT_EQ(pf::headless::PresentCount(), shown + 2);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0xFFFF00u);

    // A picture that can no longer be read: its box, then it draws nothing.
    RemoveFile("vkdraw/LOST.BMP");
    pf::headless::MarkAllSurfacesLost();
    Frame(4);
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
    EXPECT_EQ(BoxText(0), "elDraw::SwapObject : BMPファイルを読み込めません");
    EXPECT_EQ(SurfaceTable[4].surface, nullptr);
    Frame(4);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0u);
    Frame(5);
    EXPECT_EQ(pf::headless::LastFramePixel(301, 101), 0x00FFFFu);
}

}  // namespace
