// The software display layer: BMP decoding, surfaces and blits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/bitmap.h"
#include "platform/ddraw.h"
#include "unit/draw_bmp.h"

namespace {

// Each channel is masked to 8 bits; (2, 3) gives red 74, green 159, blue 55, so 0x4A9F37.
uint32_t Pattern(int x, int y) { return uint32_t((x * 37) & 0xFF) << 16 | uint32_t((y * 53) & 0xFF) << 8 | uint32_t((x + y) * 11 & 0xFF); }

struct DecodeCase {
    const char* name;
    testbmp::Options options;
    int paletteBits;   // 0: direct colour
};

TEST(DrawBitmap, DecodesEveryVariantSdlReads) {
    std::vector<uint32_t> palette256;
    // Entry i is (i, 255 − i, i / 2), so every index has its own red and a misread index shows as
    // a wrong colour.
    for (int i = 0; i < 256; ++i) palette256.push_back(uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i / 2));
    // The 4-bit case uses the first 16 entries and the 1-bit case black and white.
    const DecodeCase cases[] = {
        {"24 bottom-up", {24, false, false, {}}, 0},
        {"24 top-down", {24, true, false, {}}, 0},
        {"32", {32, false, false, {}}, 0},
        {"16 (5-5-5)", {16, false, false, {}}, 0},
        {"8 palette", {8, false, false, palette256}, 8},
        {"8 RLE", {8, false, true, palette256}, 8},
        {"4 palette", {4, false, false, {palette256.begin(), palette256.begin() + 16}}, 4},
        {"1 palette", {1, false, false, {0x000000, 0xFFFFFF}}, 1},
    };
    // Thirteen pixels leave rows padded at every depth but 32: 39 bytes become 40 at 24 bits, and
    // 13 bits become 4 bytes at 1 bit.
    const int w = 13, h = 7;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = [&](int x, int y) -> uint32_t {
            // Index (3x + 5y) mod 2^bits: at (2, 1) that is 11 for 8 bits and 1 for 1 bit.
            if (c.paletteBits) return uint32_t(x * 3 + y * 5) % (1u << c.paletteBits);
            return Pattern(x, y);
        };
        auto expected = [&](int x, int y) -> uint32_t {
            if (c.paletteBits) return c.options.palette[source(x, y)];
            uint32_t v = Pattern(x, y);
            if (c.options.bitsPerPixel == 16) {
                uint32_t r = (v >> 19) & 31, g = (v >> 11) & 31, b = (v >> 3) & 31;
                // The decoder widens 5 bits to 8 its own way; compare the top 5 bits.
                return (r << 19) | (g << 11) | (b << 3);
            }
            return v;
        };
        auto bytes = testbmp::Make(w, h, source, c.options);
        pf::Bitmap* bitmap = pf::DecodeBitmap(bytes.data(), bytes.size());
        ASSERT_NE(bitmap, nullptr);
        int bw = 0, bh = 0;
        ASSERT_TRUE(pf::GetBitmapSize(bitmap, &bw, &bh));
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Decoded pixels are row-major with the top row first and read as 0x00RRGGBB
                // whatever the file's row order, since both layouts are checked against the same
                // expected(x, y).
                uint32_t got = bitmap->Pixels()[y * w + x];
                // Keeps the top five bits of each channel, matching expected.
                if (c.options.bitsPerPixel == 16) got &= 0xF8F8F8;
                ASSERT_EQ(got, expected(x, y)) << x << "," << y;
            }
        pf::DeleteBitmap(bitmap);
    }
}

TEST(DrawBitmap, RefusesWhatIsNotAPicture) {
    auto good = testbmp::Make(8, 8, Pattern);
    // 70 bytes are the 54 header bytes plus 16 bytes of the 8 rows of 24 pixel bytes each.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 70);
    auto huge = testbmp::Make(1, 1, Pattern);
    for (int i = 0; i < 4; ++i) {   // 100000 x 100000 in the header
        huge[18 + i] = uint8_t(100000u >> (8 * i));
        huge[22 + i] = uint8_t(100000u >> (8 * i));
    }
    auto zeroHeight = good;
    // Height field set to zero.
    std::memset(&zeroHeight[22], 0, 4);
    auto wide = good;   // one side over the limit, small area claimed by the other
    // Width bytes 00 00 01 00 read little-endian as 65536, and the height bytes as 1, so the area
    // is only 65536 pixels.
    wide[18] = 0; wide[19] = 0; wide[20] = 1; wide[21] = 0;   // 65536
    wide[22] = 1; wide[23] = 0; wide[24] = 0; wide[25] = 0;
    const std::string notBmp = "This is not a picture at all, just some text.";
    struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
        {"empty", {}},
        {"not a BMP", {notBmp.begin(), notBmp.end()}},
        {"truncated", truncated},
        {"100000 x 100000", huge},
        {"zero height", zeroHeight},
        {"65536 wide", wide},
        {"header only", {good.begin(), good.begin() + 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is refused both from memory and from a file on disk.
        EXPECT_EQ(pf::DecodeBitmap(c.bytes.data(), c.bytes.size()), nullptr);
        // The same temporary file is overwritten for every case.
        std::string path = ::testing::TempDir() + "vk_bad.bmp";
        ASSERT_TRUE(testbmp::Write(path, c.bytes));
        EXPECT_EQ(pf::LoadBitmapFile(path.c_str()), nullptr);
    }
    // A path that cannot be opened also gives null.
    EXPECT_EQ(pf::LoadBitmapFile("/nonexistent/vk/none.bmp"), nullptr);
}

#ifdef VK_BMP_SEEDS
// The decoder fuzz target's seeds cover further variants: RLE4, the OS/2
// core header and the version 5 header with bit fields.
TEST(DrawBitmap, EverySeedPictureDecodes) {
    // Counts the seeds, so an empty or missing directory fails the final check.
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VK_BMP_SEEDS)) {
        SCOPED_TRACE(entry.path().string());
        pf::Bitmap* bitmap = pf::LoadBitmapFile(entry.path().c_str());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width(), 8);
        EXPECT_EQ(bitmap->Height(), 6);
        pf::DeleteBitmap(bitmap);
        ++seen;
    }
    EXPECT_GE(seen, 10);
}
#endif

// A device in a given display depth for the surface tests.
class DrawSurfaces : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Cleared before the device is made so faults set by another test do not carry over.
        pf::ResetDrawFaults();
        ASSERT_EQ(pf::DirectDrawCreate(nullptr, &device), pf::DD_OK);
        // The depth parameter, 16 or 32, becomes the depth of every surface made here.
        ASSERT_EQ(device->SetDisplayMode(800, 600, GetParam()), pf::DD_OK);
    }
    void TearDown() override {
        // Every surface from Make is released before the device.
        for (pf::Surface* s : made) s->Release();
        device->Release();
        pf::ResetDrawFaults();
    }
    pf::Surface* Make(int w, int h) {
        pf::SurfaceDesc d{};
        d.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        d.width = w;
        d.height = h;
        d.caps = pf::DDSCAPS_OFFSCREENPLAIN;
        pf::Surface* s = nullptr;
        EXPECT_EQ(device->CreateSurface(&d, &s), pf::DD_OK);
        made.push_back(s);
        return s;
    }
    uint32_t At(pf::Surface* s, int x, int y) {
        const uint8_t* row = s->Bits() + y * s->Pitch();
        return s->BitsPerPixel() == 16 ? reinterpret_cast<const uint16_t*>(row)[x] : reinterpret_cast<const uint32_t*>(row)[x];
    }
    // Writes a colour value (0x00BBGGRR) through a device context, released at once so later blits
    // see it.
    void Put(pf::Surface* s, int x, int y, pf::ColorValue c) {
        pf::Dc* dc = nullptr;
        ASSERT_EQ(s->GetDC(&dc), pf::DD_OK);
        pf::SetPixel(dc, x, y, c);
        s->ReleaseDC(dc);
    }
    void Fill(pf::Surface* s, pf::ColorValue c) {
        pf::BltFx fx{100, pf::PixelFromColor(c, GetParam())};
        ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    }
    pf::DrawDevice* device = nullptr;
    std::vector<pf::Surface*> made;
};

TEST_P(DrawSurfaces, ColourKeyedBlitSkipsKeyPixelsAndOpaqueCopiesThem) {
    const int bpp = GetParam();
    pf::Surface* sprite = Make(6, 3);
    pf::Surface* dest = Make(10, 5);
    EXPECT_EQ(sprite->BitsPerPixel(), bpp);
    // Black fills the sprite and, through the key of {0, 0} below, is the key colour.
    Fill(sprite, 0);                         // black: the key
    Put(sprite, 1, 0, 0x0000FF);             // red
    Put(sprite, 2, 0, 0x00FF00);
    Put(sprite, 4, 1, 0xFF0000);
    Put(sprite, 5, 2, 0xFFFFFF);
    pf::ColorKey key{0, 0};
    sprite->SetColorKey(pf::DDCKEY_SRCBLT, &key);

    Fill(dest, 0x808080);
    const uint32_t grey = pf::PixelFromColor(0x808080, bpp);
    // A 5 by 3 source area from x 1 and y 0 lands at (2, 1): source (4, 1) goes to (5, 2), (5, 2)
    // to (6, 3), and the black (3, 0) leaves (4, 1) grey.
    pf::Rect r{1, 0, 6, 3};
    ASSERT_EQ(dest->BltFast(2, 1, sprite, &r, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT), pf::DD_OK);
    EXPECT_EQ(At(dest, 2, 1), pf::PixelFromColor(0x0000FF, bpp));
    EXPECT_EQ(At(dest, 3, 1), pf::PixelFromColor(0x00FF00, bpp));
    EXPECT_EQ(At(dest, 4, 1), grey);         // keyed: unchanged
    EXPECT_EQ(At(dest, 5, 2), pf::PixelFromColor(0xFF0000, bpp));
    EXPECT_EQ(At(dest, 6, 3), pf::PixelFromColor(0xFFFFFF, bpp));
    EXPECT_EQ(At(dest, 1, 1), grey);         // left of the rectangle

    // A change through the device context is seen by the next keyed blit.
    Put(sprite, 3, 0, 0x123456);
    ASSERT_EQ(dest->BltFast(2, 1, sprite, &r, pf::DDBLTFAST_SRCCOLORKEY), pf::DD_OK);
    EXPECT_EQ(At(dest, 4, 1), pf::PixelFromColor(0x123456, bpp));

    Fill(dest, 0x808080);
    // Without the key flag, black source (4, 0) is copied to (5, 1).
    ASSERT_EQ(dest->BltFast(2, 1, sprite, &r, pf::DDBLTFAST_WAIT), pf::DD_OK);
    EXPECT_EQ(At(dest, 5, 1), 0u);           // opaque: black copied
}

TEST_P(DrawSurfaces, RectanglesOutsideEitherSurfaceAreRefused) {
    pf::Surface* sprite = Make(4, 4);
    pf::Surface* dest = Make(8, 8);
    // Right edge 5 past a width of 4, a negative left, and a right edge left of the left edge.
    const pf::Rect bad[] = {{0, 0, 5, 4}, {-1, 0, 2, 2}, {3, 3, 2, 4}};
    for (const pf::Rect& r : bad) EXPECT_EQ(dest->BltFast(0, 0, sprite, &r, 0), pf::DDERR_INVALIDRECT);
    pf::Rect r{0, 0, 4, 4};
    // At x 5 the 4-wide area would reach 9 on an 8-wide target, y −1 is above it, and at (4, 4) it
    // ends exactly on the edge, which is accepted.
    EXPECT_EQ(dest->BltFast(5, 0, sprite, &r, 0), pf::DDERR_INVALIDRECT);
    EXPECT_EQ(dest->BltFast(0, -1, sprite, &r, 0), pf::DDERR_INVALIDRECT);
    EXPECT_EQ(dest->BltFast(4, 4, sprite, &r, 0), pf::DD_OK);
}

TEST_P(DrawSurfaces, LostSurfacesRefuseWorkUntilRestored) {
    pf::Surface* sprite = Make(4, 4);
    pf::Surface* dest = Make(8, 8);
    Fill(sprite, 0xFFFFFF);
    // Every surface is marked lost, so blits, locks and device contexts all answer
    // DDERR_SURFACELOST.
    pf::MarkAllSurfacesLost();
    EXPECT_EQ(sprite->IsLost(), pf::DDERR_SURFACELOST);
    EXPECT_EQ(dest->BltFast(0, 0, sprite, nullptr, 0), pf::DDERR_SURFACELOST);
    pf::SurfaceDesc d{};
    EXPECT_EQ(sprite->Lock(nullptr, &d, 0), pf::DDERR_SURFACELOST);
    pf::Dc* dc = nullptr;
    EXPECT_EQ(sprite->GetDC(&dc), pf::DDERR_SURFACELOST);
    // Both surfaces need a Restore before the blit works again.
    sprite->Restore();
    dest->Restore();
    EXPECT_EQ(sprite->IsLost(), pf::DD_OK);
    // Restore brings back a usable surface but not its white fill.
    EXPECT_EQ(At(sprite, 0, 0), 0u);         // the old picture is gone
    EXPECT_EQ(dest->BltFast(0, 0, sprite, nullptr, 0), pf::DD_OK);
}

TEST_P(DrawSurfaces, LockAnswersStillDrawingAsToldThenSucceeds) {
    pf::Surface* s = Make(4, 4);
    // The next two locks answer still drawing and the third succeeds.
    pf::Faults().stillDrawingLocks = 2;
    pf::SurfaceDesc d{};
    EXPECT_EQ(s->Lock(nullptr, &d, 0), pf::DDERR_WASSTILLDRAWING);
    EXPECT_EQ(s->Lock(nullptr, &d, 0), pf::DDERR_WASSTILLDRAWING);
    ASSERT_EQ(s->Lock(nullptr, &d, 0), pf::DD_OK);
    EXPECT_EQ(d.format.bitCount, uint32_t(GetParam()));
    EXPECT_EQ(d.bits, s->Bits());
    EXPECT_EQ(s->Unlock(), pf::DD_OK);
    // A second unlock finds no lock to release.
    EXPECT_EQ(s->Unlock(), pf::DDERR_NOTLOCKED);
}

TEST_P(DrawSurfaces, PixelsRoundTripThroughTheDeviceContext) {
    pf::Surface* s = Make(3, 1);
    pf::Dc* dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), pf::DD_OK);
    // SetPixel returns the colour actually stored, which can differ at 16 bits, so later checks
    // compare against it rather than 0x336699.
    const pf::ColorValue c = pf::SetPixel(dc, 0, 0, 0x336699);
    EXPECT_EQ(pf::GetPixel(dc, 0, 0), c);
    pf::SetPixel(dc, 1, 0, pf::GetPixel(dc, 0, 0));
    // Column 3 is past the 3-wide surface.
    EXPECT_EQ(pf::GetPixel(dc, 3, 0), pf::CLR_INVALID);
    s->ReleaseDC(dc);
    EXPECT_EQ(At(s, 0, 0), At(s, 1, 0));
    EXPECT_EQ(At(s, 0, 0), pf::PixelFromColor(0x336699, GetParam()));
}

TEST_P(DrawSurfaces, StretchBltScalesByNearestPixels) {
    // Source pixels in 0x00RRGGBB are blue at (0, 0), red at (1, 0), green at (0, 1) and white at
    // (1, 1).
    auto bytes = testbmp::Make(2, 2, [](int x, int y) { return x ? (y ? 0xFFFFFFu : 0xFF0000u) : (y ? 0x00FF00u : 0x0000FFu); });
    pf::Bitmap* bitmap = pf::DecodeBitmap(bytes.data(), bytes.size());
    ASSERT_NE(bitmap, nullptr);
    pf::Surface* s = Make(4, 4);
    // The memory context holds the bitmap as the blit source; it is deleted before the bitmap it
    // holds.
    pf::Dc* memory = pf::CreateCompatibleDc();
    pf::SelectBitmap(memory, bitmap);
    pf::Dc* dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), pf::DD_OK);
    EXPECT_TRUE(pf::StretchBlt(dc, 0, 0, 4, 4, memory, 0, 0, 2, 2));
    // Doubling maps target (1, 1) to source (0, 0), whose blue is colour value 0xFF0000, and (2,
    // 3) to source (1, 1), white; each is sent through the surface depth and back to allow for
    // 16-bit rounding.
    EXPECT_EQ(pf::GetPixel(dc, 1, 1), pf::ColorFromPixel(pf::PixelFromColor(0xFF0000, GetParam()), GetParam()));
    EXPECT_EQ(pf::GetPixel(dc, 2, 3), pf::ColorFromPixel(pf::PixelFromColor(0xFFFFFF, GetParam()), GetParam()));
    s->ReleaseDC(dc);
    pf::DeleteDc(memory);
    pf::DeleteBitmap(bitmap);
}

// The fill takes a faster path for colours whose bytes are all alike and for
// rows that lie back to back; every path must fill exactly the rectangle.
TEST_P(DrawSurfaces, ColourFillCoversExactlyItsRectangle) {
    const int bpp = GetParam();
    const struct {
        int width;           // 6: 16-bit rows padded; 8: back to back at both depths
        pf::ColorValue colour;
        bool whole;
    } cases[] = {
        {6, 0x000000, true},  {6, 0x000000, false}, {6, 0xFFFFFF, true},  {6, 0x808080, false},
        {8, 0x000000, true},  {8, 0xFFFFFF, false}, {8, 0x102030, true},  {8, 0x102030, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << std::hex << c.colour << (c.whole ? " whole" : " part"));
        pf::Surface* s = Make(c.width, 4);
        // Seeded first so every pixel outside the fill has a known value.
        const uint32_t before = pf::PixelFromColor(0x405060, bpp);
        pf::BltFx seed{100, before};
        ASSERT_EQ(s->Blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &seed), pf::DD_OK);
        // Right and bottom are exclusive: at width 6 this covers x 1 to 3 and y 1 to 2.
        const pf::Rect part{1, 1, c.width - 2, 3};
        const pf::Rect r = c.whole ? pf::Rect{0, 0, c.width, 4} : part;
        pf::BltFx fx{100, pf::PixelFromColor(c.colour, bpp)};
        ASSERT_EQ(s->Blt(&r, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                EXPECT_EQ(At(s, x, y), inside ? fx.fillColor : before) << x << "," << y;
            }
    }
}

// Each DrawSurfaces test runs at 16 and 32 bits, named "16bit" and "32bit".
INSTANTIATE_TEST_SUITE_P(Depths, DrawSurfaces, ::testing::Values(16, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

}  // namespace
