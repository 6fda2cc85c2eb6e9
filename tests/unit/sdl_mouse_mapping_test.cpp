// The play window's mouse mapping: where the back buffer shows in the window,
// and which back-buffer point a pointer position becomes, in the mouse
// messages and in the cursor position the shell reads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/messages.h"
#include "platform/sdl/picture_fit.h"

namespace {

struct PointCase {
    int wx, wy;             // pointer in window pixels
    int messageX, messageY; // point the mouse messages carry
    int cursorX, cursorY;   // position the shell reads
};

struct FitCase {
    const char* name;
    pf::PictureFit fit;
    pf::PictureRect picture;
    std::vector<PointCase> points;
};

const std::vector<FitCase> fitCases = {
    // A window build: a pointer beyond the window is seen only while a button
    // is held. The messages keep it on the nearest edge; the shell still
    // learns that the cursor has left.
    {"360x600 window", {360, 600, 360, 600, false}, {0, 0, 360, 600},
     {
         {100, 200, 100, 200, 100, 200},
         {0, 0, 0, 0, 0, 0},
         {359, 599, 359, 599, 359, 599},
         {-1, 300, 0, 300, -1, 300},
         {-40, 350, 0, 350, -40, 350},
         {150, -1, 150, 0, 150, -1},
         {150, -40, 150, 0, 150, -40},
         {-30, -30, 0, 0, -30, -30},
         {360, 300, 359, 300, 360, 300},
         {150, 600, 150, 599, 150, 600},
         {400, 650, 359, 599, 400, 650},
         {-70000, -70000, 0, 0, -70000, -70000},
         {70000, 70000, 359, 599, 70000, 70000},
     }},
    {"360x480 window", {360, 480, 360, 480, false}, {0, 0, 360, 480},
     {
         {-5, 479, 0, 479, -5, 479},
         {359, -5, 359, 0, 359, -5},
         {180, 480, 180, 479, 180, 480},
         {361, 240, 359, 240, 361, 240},
     }},
    // Full screen on a wider desktop: the picture, scaled by 1.2, stands
    // between black bars at the left and right.
    {"800x600 pillarboxed on 1280x720", {1280, 720, 800, 600, true}, {160, 0, 960, 720},
     {
         {640, 360, 400, 300, 400, 300},
         {160, 0, 0, 0, 0, 0},
         {1119, 719, 799, 599, 799, 599},
         {10, 360, 0, 300, 0, 300},
         {159, 360, 0, 300, 0, 300},
         {1120, 719, 799, 599, 799, 599},
         {1279, 0, 799, 0, 799, 0},
         {-50, 100, 0, 83, 0, 83},
         {640, -20, 400, 0, 400, 0},
         {640, 800, 400, 599, 400, 599},
     }},
    // Full screen on a taller desktop: scaled by 1.6, bars above and below.
    {"800x600 letterboxed on 1280x1024", {1280, 1024, 800, 600, true}, {0, 32, 1280, 960},
     {
         {640, 512, 400, 300, 400, 300},
         {0, 32, 0, 0, 0, 0},
         {1279, 991, 799, 599, 799, 599},
         {640, 10, 400, 0, 400, 0},
         {640, 31, 400, 0, 400, 0},
         {640, 992, 400, 599, 400, 599},
         {640, 1023, 400, 599, 400, 599},
         {-10, 512, 0, 300, 0, 300},
         {1300, 512, 799, 300, 799, 300},
     }},
    {"640x480 on a desktop of its aspect", {800, 600, 640, 480, true}, {0, 0, 800, 600},
     {
         {0, 0, 0, 0, 0, 0},
         {799, 599, 639, 479, 639, 479},
         {-1, 600, 0, 479, 0, 479},
     }},
};

TEST(SdlMouseMapping, PictureRectKeepsTheAspectCentredInFullScreenAndFillsAWindow) {
    for (const FitCase& c : fitCases) {
        const pf::PictureRect r = pf::PictureRectOf(c.fit);
        EXPECT_EQ(r.x, c.picture.x) << c.name;
        EXPECT_EQ(r.y, c.picture.y) << c.name;
        EXPECT_EQ(r.width, c.picture.width) << c.name;
        EXPECT_EQ(r.height, c.picture.height) << c.name;
    }
}

TEST(SdlMouseMapping, MessagesStayOnThePictureAndTheCursorLeavesOnlyAWindow) {
    for (const FitCase& c : fitCases) {
        for (const PointCase& p : c.points) {
            const intptr_t lParam = pf::MouseMessagePoint(c.fit, p.wx, p.wy);
            // The window procedure reads the words unsigned, as the game does.
            EXPECT_EQ(pf::LowWord(lParam), p.messageX) << c.name << " at " << p.wx << "," << p.wy;
            EXPECT_EQ(pf::HighWord(lParam), p.messageY) << c.name << " at " << p.wx << "," << p.wy;
            int x = 12345, y = 12345;
            pf::CursorPoint(c.fit, p.wx, p.wy, &x, &y);
            EXPECT_EQ(x, p.cursorX) << c.name << " at " << p.wx << "," << p.wy;
            EXPECT_EQ(y, p.cursorY) << c.name << " at " << p.wx << "," << p.wy;
        }
    }
}

}  // namespace
