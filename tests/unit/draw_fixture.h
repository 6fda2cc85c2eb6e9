// A display opened on the headless backend, with helpers to put pictures
// beside the program or into the resource table and to read back pixels.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "build_config.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "platform/bitmap.h"
#include "platform/ddraw.h"
#include "platform/headless/headless_video.h"
#include "platform/resources.h"
#include "support/headless_fixture.h"
#include "unit/draw_bmp.h"

// 0x00RRGGBB from 5-6-5 parts, widened as the display widens them, so it
// survives a 16-bit display unchanged.
constexpr uint32_t ExactRgb(uint32_t r5, uint32_t g6, uint32_t b5) {
    return ((r5 << 3) | (r5 >> 2)) << 16 | ((g6 << 2) | (g6 >> 4)) << 8 | ((b5 << 3) | (b5 >> 2));
}

class DrawTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        pf::headless::ResetVideo();
        pf::ClearAddedResources();
        std::filesystem::create_directories(std::string(elSystem::GetProgramFolder()) + "vkdraw");
        elDraw::SetLoadColorKey(0);
    }
    void TearDown() override {
        elDraw::Release();
        pf::headless::ResetVideo();
        pf::ClearAddedResources();
        TransitionStep = TransitionDirection = 0;
        VSyncFlag = 1;
    }
    void Open() {
        ASSERT_EQ(elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1), 1);
        ASSERT_EQ(pf::headless::ErrorBoxCount(), 0);
    }
    static std::string Path(const std::string& name) { return std::string(elSystem::GetProgramFolder()) + name; }
    // Test processes run side by side and write the same pictures: each file
    // appears whole, by rename, so a reader never sees one half written.
    static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string temporary = Path(name) + "." + std::to_string(::getpid());
        ASSERT_TRUE(testbmp::Write(temporary, bytes));
        ASSERT_EQ(std::rename(temporary.c_str(), Path(name).c_str()), 0);
    }
    static void RemoveFile(const std::string& name) { std::filesystem::remove(Path(name)); }
    static std::vector<uint8_t> Solid(int w, int h, uint32_t rgb) {
        return testbmp::Make(w, h, [rgb](int, int) { return rgb; });
    }
    // Back-buffer pixel as 0x00RRGGBB (16-bit values widened).
    static uint32_t Back(int x, int y) {
        const uint8_t* row = BackBuffer->Bits() + y * BackBuffer->Pitch();
        uint32_t p = BackBuffer->BitsPerPixel() == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                      : reinterpret_cast<const uint32_t*>(row)[x];
        pf::ColorValue c = pf::ColorFromPixel(p, BackBuffer->BitsPerPixel());
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    static uint32_t SurfacePixel(pf::Surface* s, int x, int y) {
        const uint8_t* row = s->Bits() + y * s->Pitch();
        return s->BitsPerPixel() == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                       : reinterpret_cast<const uint32_t*>(row)[x];
    }
    // A colour as the back buffer holds it (16-bit displays keep 5-6-5 of it), as 0x00RRGGBB.
    static uint32_t AsShown(uint32_t rgb) {
        const int bpp = BackBuffer->BitsPerPixel();
        pf::ColorValue c = pf::ColorFromPixel(pf::PixelFromColor(Bgr(rgb), bpp), bpp);
        return Bgr(c);
    }
    static uint32_t Bgr(uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }
    // A surface's own pixel value for 0x00RRGGBB.
    static uint32_t PixelOf(uint32_t rgb) { return pf::PixelFromColor(Bgr(rgb), BackBuffer->BitsPerPixel()); }
    static void FillBack(uint32_t rgb) {
        pf::BltFx fx{100, pf::PixelFromColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF),
                                             BackBuffer->BitsPerPixel())};
        BackBuffer->Blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL, &fx);
    }
    static std::string BoxText(int i) { return pf::headless::ErrorBox(i).text; }
};
