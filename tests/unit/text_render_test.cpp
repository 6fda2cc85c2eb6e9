// Text onto pixel targets: background modes, face names, the height rule, clipping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

constexpr char kGothic[] = "\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e";   // 標準ゴシック
constexpr char kMincho[] = "\x95\x57\x8f\x80\x96\xbe\x92\xa9";                   // 標準明朝
constexpr char kNihongo[] = "\x93\xfa\x96\x7b\x8c\xea";                           // 日本語

constexpr uint32_t kMagenta = 0xFF00FF;   // x-8-8-8
constexpr uint16_t kMagenta16 = 0xF81F;   // 5-6-5
// kNavy has blue 0x80 in its top byte, so on an x-8-8-8 target it lands as 0x000080.
constexpr pf::TextColor kWhite = 0xFFFFFF, kNavy = 0x800000;   // COLORREF: 0x00BBGGRR

// lf is zero-filled and at most size - 1 bytes are copied, so the face name always ends in a
// terminator.
pf::LogFont Face(const char* face, int height) {
    pf::LogFont lf{};
    lf.lfHeight = height;
    lf.lfWeight = 400;
    lf.lfCharSet = pf::SHIFTJIS_CHARSET;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

// A 32-bit canvas with a margin on the right that the target does not include.
struct Canvas {
    // A pitch of (160 + 16) * 4 = 704 bytes gives each row 16 margin pixels past the 160 the
    // target covers.
    static constexpr int W = 160, H = 60, Pitch = (W + 16) * 4;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(Pitch) * H);
    // Fills the margin too, so that MarginUntouched can tell a write there from the starting
    // state.
    Canvas() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < Pitch / 4; ++x) Set(x, y, kMagenta);
    }
    uint32_t At(int x, int y) const { uint32_t v; std::memcpy(&v, &bytes[size_t(y) * Pitch + size_t(x) * 4], 4); return v; }
    void Set(int x, int y, uint32_t v) { std::memcpy(&bytes[size_t(y) * Pitch + size_t(x) * 4], &v, 4); }
    pf::PixelTarget Target() { return {bytes.data(), Pitch, 32, W, H}; }
    int Count(uint32_t v, int x0 = 0, int y0 = 0, int x1 = W, int y1 = H) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == v;
        return n;
    }
    // Checks columns 160 to 175 of every row, which lie outside the target but inside each row of
    // bytes.
    bool MarginUntouched() const {
        for (int y = 0; y < H; ++y)
            for (int x = W; x < Pitch / 4; ++x)
                if (At(x, y) != kMagenta) return false;
        return true;
    }
};

class TextRender : public testing::Test {
protected:
    // Fails any test that leaves a font alive. A test that deletes font_ itself must set it to
    // null or overwrite it with Make.
    void TearDown() override {
        if (font_) pf::DeleteFont(font_);
        EXPECT_EQ(pf::LiveFonts(), 0);
    }
    pf::Font* Make(const char* face, int height) {
        pf::LogFont lf = Face(face, height);
        font_ = pf::CreateFontIndirect(&lf);
        return font_;
    }
    pf::Font* font_ = nullptr;
};

TEST_F(TextRender, OpaqueFillsTheCellTransparentDrawsOnlyLetters) {
    ASSERT_NE(Make(kGothic, 12), nullptr);
    const char text[] = "ABC";
    Canvas opaque, clear;
    pf::TextAttributes a{font_, kWhite, kNavy, pf::OPAQUE};
    ASSERT_TRUE(pf::TextOut(opaque.Target(), a, 10, 10, text, 3));
    a.backMode = pf::TRANSPARENT;
    ASSERT_TRUE(pf::TextOut(clear.Target(), a, 10, 10, text, 3));

    // Opaque: the cell is 12 rows from y 10, starting at x 10, with no magenta left inside.
    int left = 10, right = 10;
    while (right < Canvas::W && opaque.At(right, 10) != kMagenta) ++right;
    EXPECT_GT(right - left, 12);
    EXPECT_EQ(opaque.Count(kMagenta, left, 10, right, 22), 0);
    EXPECT_GT(opaque.Count(0x000080, left, 10, right, 22), 100);   // navy as x-8-8-8
    EXPECT_GT(opaque.Count(0xFFFFFF, left, 10, right, 22), 5);
    // Rows 22 onward and rows above 10 stay magenta, so the cell is exactly 12 rows tall.
    EXPECT_EQ(opaque.Count(kMagenta, 0, 22, Canvas::W, Canvas::H), Canvas::W * (Canvas::H - 22));
    EXPECT_EQ(opaque.Count(kMagenta, 0, 0, Canvas::W, 10), Canvas::W * 10);

    // Transparent: letters only, no background colour anywhere, the cell's corners untouched.
    EXPECT_EQ(clear.Count(0x000080), 0);
    EXPECT_GT(clear.Count(0xFFFFFF), 5);
    // The cell's top-left and bottom-right corners keep the canvas colour when the text is drawn
    // transparent.
    EXPECT_EQ(clear.At(left, 10), kMagenta);
    EXPECT_EQ(clear.At(right - 1, 21), kMagenta);
    EXPECT_GT(clear.Count(kMagenta, left, 10, right, 22), 100);
}

TEST_F(TextRender, JapaneseInTheGothicFace) {
    ASSERT_NE(Make(kGothic, -16), nullptr);
    EXPECT_STREQ(pf::FontFamily(font_), "IPAGothic");
    Canvas c;
    pf::TextAttributes a{font_, kWhite, kNavy, pf::TRANSPARENT};
    ASSERT_TRUE(pf::TextOut(c.Target(), a, 4, 4, kNihongo, int(std::strlen(kNihongo))));
    // Three glyphs, each with ink of its own third of the line.
    for (int k = 0; k < 3; ++k) {
        int ink = Canvas::W * Canvas::H - c.Count(kMagenta, 4 + 16 * k, 0, 4 + 16 * (k + 1), Canvas::H);
        EXPECT_GT(ink, 20) << k;
    }
}

TEST_F(TextRender, StandardNamesMapToTheIpaFaces) {
    ASSERT_NE(Make(kMincho, 12), nullptr);
    EXPECT_STREQ(pf::FontFamily(font_), "IPAMincho");
    pf::DeleteFont(font_);
    // An unknown face name still gives a font, with some family name.
    ASSERT_NE(Make("NoSuchFaceAnywhere", 12), nullptr);   // fontconfig's best match
    EXPECT_NE(pf::FontFamily(font_), nullptr);
}

TEST_F(TextRender, HeightRulePositiveIsTheCellNegativeTheCharacter) {
    // Draws "M" opaque at the origin and counts the rows of column 0 that lose their magenta,
    // which is the height of the background cell.
    auto cellRows = [&](int height) {
        Make(kGothic, height);
        Canvas c;
        pf::TextAttributes a{font_, kWhite, kNavy, pf::OPAQUE};
        pf::TextOut(c.Target(), a, 0, 0, "M", 1);
        pf::DeleteFont(font_);
        // Nulled after the delete so that TearDown does not delete the font a second time.
        font_ = nullptr;
        int rows = 0;
        while (rows < Canvas::H && c.At(0, rows) != kMagenta) ++rows;
        return rows;
    };
    EXPECT_EQ(cellRows(20), 20);
    EXPECT_GT(cellRows(-20), 20);   // the character is 20, its cell taller
}

TEST_F(TextRender, ClippedAtEveryEdgeAnd16BitPixels) {
    ASSERT_NE(Make(kGothic, 24), nullptr);
    Canvas c;
    pf::TextAttributes a{font_, kWhite, kNavy, pf::OPAQUE};
    // Starts above and left of the target and runs far past its right edge.
    EXPECT_TRUE(pf::TextOut(c.Target(), a, -10, -8, "WWWWWWWWWWWW", 12));
    EXPECT_TRUE(pf::TextOut(c.Target(), a, 140, 50, "WWWW", 4));
    // The margin beyond column 160 is unchanged, so clipping stops at the target's width, not at
    // the pitch.
    EXPECT_TRUE(c.MarginUntouched());

    std::vector<uint16_t> px(40 * 20, kMagenta16);
    // A 40 by 20 target of 16-bit pixels, 80 bytes to a row.
    pf::PixelTarget t16{reinterpret_cast<uint8_t*>(px.data()), 40 * 2, 16, 40, 20};
    EXPECT_TRUE(pf::TextOut(t16, a, 2, 0, "Hi", 2));
    int navy = 0, white = 0;
    for (uint16_t p : px) {
        // 128 >> 3 = 16 fills blue's five low bits, giving 0x0010.
        navy += p == 0x0010;    // (0, 0, 128) in 5-6-5
        white += p == 0xFFFF;
    }
    EXPECT_GT(navy, 50);
    EXPECT_GT(white, 5);

    // No font, or a target the text cannot use: nothing is drawn.
    a.font = nullptr;
    EXPECT_FALSE(pf::TextOut(c.Target(), a, 0, 0, "x", 1));
    a.font = font_;
    pf::PixelTarget bad = c.Target();
    bad.bitsPerPixel = 24;
    // A 24-bit target is refused and TextOut returns false.
    EXPECT_FALSE(pf::TextOut(bad, a, 0, 0, "x", 1));
}

TEST_F(TextRender, EscapementTurnsTheLine) {
    pf::LogFont lf = Face(kGothic, 12);
    // Escapement is in tenths of a degree: 900 is 90 degrees.
    lf.lfEscapement = 900;   // straight up
    font_ = pf::CreateFontIndirect(&lf);
    ASSERT_NE(font_, nullptr);
    Canvas c;
    pf::TextAttributes a{font_, kWhite, kNavy, pf::OPAQUE};
    ASSERT_TRUE(pf::TextOut(c.Target(), a, 20, 50, "ABCD", 4));
    // The band runs up from y 50 and right from x 20, one cell (12) wide.
    EXPECT_GT(c.Count(0x000080, 20, 10, 32, 50), 100);
    EXPECT_EQ(c.Count(0x000080, 33, 0, Canvas::W, Canvas::H), 0);
    // Nothing lies below the starting row, so the line ran upward only.
    EXPECT_EQ(c.Count(0x000080, 0, 51, Canvas::W, Canvas::H), 0);
}

}  // namespace
