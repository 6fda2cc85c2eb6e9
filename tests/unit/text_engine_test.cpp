// The engine's text calls on the back buffer, as the ending draws its lines.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "unit/draw_fixture.h"

namespace {

constexpr char kLine[] = "STAFF \x83\x58\x83\x5e\x83\x62\x83\x74";   // "STAFF スタッフ"

// The back buffer starts all magenta, so every pixel the text touches stands out from it.
class TextEngine : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        Open();
        FillBack(0xFF00FF);
    }
    // Compares against AsShown(rgb), the colour in the form the back buffer stores it.
    static int Count(uint32_t rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Back(x, y) == AsShown(rgb);
        return n;
    }
    // One full text sequence: begin, colours, put, end. The letters are white; the navy band is
    // painted only when transparent is 0.
    static void Line(int x, int y, int transparent) {
        elDraw::BeginText(1, 12, 0, 0, 0, 0);
        elDraw::SetTextColors(Rgb(255, 255, 255), Rgb(0, 0, 128), transparent);
        elDraw::PutText(x, y, kLine);
        elDraw::EndText();
    }
};

TEST_F(TextEngine, OpaqueLineStandsOnItsBand) {
    const int x = FieldOffsetX + 60, y = 180;
    Line(x, y, 0);
    EXPECT_EQ(pf::LiveFonts(), 0);   // each line's font is gone after it
    EXPECT_GT(Count(0x000080, x, y, x + 60, y + 12), 300);
    EXPECT_GT(Count(0xFFFFFF, x, y, x + 60, y + 12), 10);
    EXPECT_EQ(Count(0xFF00FF, x, y, x + 60, y + 12), 0);
    // No navy above the line or in the 28 rows below its 12-row band.
    EXPECT_EQ(Count(0x000080, 0, 0, BuildScreenWidth, y), 0);
    EXPECT_EQ(Count(0x000080, 0, y + 12, BuildScreenWidth, y + 40), 0);
    // The device context was given back: the back buffer takes blits again.
    pf::Dc* dc = nullptr;
    // GetDC succeeds only because EndText gave back the context that BeginText took.
    ASSERT_EQ(BackBuffer->GetDC(&dc), pf::DD_OK);
    BackBuffer->ReleaseDC(dc);
}

TEST_F(TextEngine, TransparentLineDrawsOnlyLetters) {
    const int x = FieldOffsetX + 60, y = 200;
    Line(x, y, 1);
    EXPECT_EQ(Count(0x000080, 0, 0, BuildScreenWidth, BuildScreenHeight), 0);
    EXPECT_GT(Count(0xFFFFFF, x, y, x + 80, y + 12), 10);
    EXPECT_GT(Count(0xFF00FF, x, y, x + 80, y + 12), 200);
}

TEST_F(TextEngine, WithoutTheFontBlockNothingIsDrawn) {
    elDraw::FreeFontBlock();
    Line(100, 100, 0);
    // With the font block freed, every pixel of the screen stays magenta.
    EXPECT_EQ(Count(0xFF00FF, 0, 0, BuildScreenWidth, BuildScreenHeight), BuildScreenWidth * BuildScreenHeight);
    elDraw::InitFonts();
    Line(100, 100, 0);
    // After InitFonts the same line draws its band again.
    EXPECT_GT(Count(0x000080, 100, 100, 160, 112), 300);
}

}  // namespace
