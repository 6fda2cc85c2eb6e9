// Opening and closing the display.
#include "unit/draw_fixture.h"

namespace {

using pf::headless::SetupStep;

// Open comes from the fixture; the test checks what it leaves behind: the device at index 0, a
// primary surface, a back buffer of the build's screen size, and a clipper exactly when the build
// is windowed (BuildFullScreen == 0).
TEST_F(DrawTest, ScreenOpensTheDisplayAndItsInternalSurfaces) {
    Open();
    ASSERT_NE(DrawDevice, nullptr);
    EXPECT_EQ(DrawDevice->DeviceIndex(), 0);
    ASSERT_NE(PrimarySurface, nullptr);
    ASSERT_NE(BackBuffer, nullptr);
    EXPECT_EQ(BackBuffer->Width(), BuildScreenWidth);
    EXPECT_EQ(BackBuffer->Height(), BuildScreenHeight);
    EXPECT_EQ(ScreenClipper != nullptr, BuildFullScreen == 0);
    // Each of the first four SurfaceTable entries must hold a surface with a non-empty name and
    // the screen width, and entry 4 must stay empty.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(SurfaceTable[i].surface, nullptr);
        EXPECT_NE(SurfaceTable[i].name[0], '\0');
        EXPECT_EQ(SurfaceTable[i].width, BuildScreenWidth);
    }
    EXPECT_EQ(SurfaceTable[4].surface, nullptr);
    EXPECT_EQ(SurfaceTable[4].name[0], '\0');
    // The clip rectangle and the present source rectangle are both expected to hold the four
    // values 0, 0, width, height, covering the whole screen.
    const int whole[4] = {0, 0, BuildScreenWidth, BuildScreenHeight};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ClipRect[i], whole[i]);
        EXPECT_EQ(PresentSourceRect[i], whole[i]);
    }
    // Release must clear DrawDevice and the table. pf::LiveSurfaceCount reaching 0 shows that
    // every surface made by Open was released.
    elDraw::Release();
    EXPECT_EQ(DrawDevice, nullptr);
    EXPECT_EQ(SurfaceTable[0].surface, nullptr);
    EXPECT_EQ(pf::LiveSurfaceCount(), 0);
}

// The chosen index is the first device with both the DDCAPS_3D and DDSCAPS_TEXTURE bits whose
// creation succeeds, and -1 marks the default device. A failed creation is not counted. In "none
// qualifies" both listed devices and then the default are created, giving 3. In "first of two"
// enumeration stops once b qualifies, giving 2.
TEST_F(DrawTest, DeviceChoiceTakesTheFirstWith3DAndTexturesElseTheDefault) {
    const uint32_t both = pf::DDCAPS_3D, tex = pf::DDSCAPS_TEXTURE;
    struct Case {
        const char* name;
        std::vector<pf::DrawDeviceInfo> devices;
        int expectedIndex;
        int expectedCreated;   // devices made during the enumeration, plus the default
    } cases[] = {
        {"none qualifies", {{"a", "a", both, 0, false}, {"b", "b", 0, tex, false}}, -1, 3},
        {"first of two", {{"a", "a", 0, 0, false}, {"b", "b", both, tex, false}, {"c", "c", both, tex, false}}, 1, 2},
        {"failing create skipped", {{"a", "a", both, tex, true}, {"b", "b", both, tex, false}}, 1, 1},
        {"no devices", {}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetDrawDevices gets a pointer to a real object even for an empty list, because data() of
        // an empty vector may be null; the count of 0 still says there are no devices.
        const pf::DrawDeviceInfo unused{};
        pf::headless::SetDrawDevices(c.devices.empty() ? &unused : c.devices.data(), int(c.devices.size()));
        Open();
        EXPECT_EQ(DrawDevice->DeviceIndex(), c.expectedIndex);
        EXPECT_EQ(pf::DrawDevicesCreated(), c.expectedCreated);
        elDraw::Release();
    }
}

TEST_F(DrawTest, BackBufferDepthFollowsTheDesktop) {
    for (int desktop : {16, 32, 24}) {
        SCOPED_TRACE(desktop);
        pf::headless::SetDesktopDepth(desktop);
        Open();
        // Frame-paced full-screen builds always use 16 bits. Otherwise a 16-bit desktop gives 16
        // and any other depth, 24 included, gives 32.
        const int expected = (FramePacing && BuildFullScreen) ? 16 : (desktop == 16 ? 16 : 32);
        EXPECT_EQ(BackBuffer->BitsPerPixel(), expected);
        EXPECT_EQ(SurfaceTable[1].surface->BitsPerPixel(), expected);
        elDraw::Release();
    }
}

// Each case makes one setup step fail. Screen must then return 0 and show one error box prefixed
// "elDraw::Screen : ". It must leave later state untouched and keep only the internal surfaces
// made before the failing step. Steps that exist only in full-screen or only in windowed builds
// are skipped in the other kind of build.
TEST_F(DrawTest, EachFailingStepGivesItsMessageAndStopsTheSetUp) {
    struct Case {
        SetupStep step;
        const char* message;
        bool applies;
        int surfacesMade;   // internal surfaces that exist afterwards
    } cases[] = {
        {SetupStep::CreateDefaultDevice, "DirectDrawが使用できません", true, 0},
        {SetupStep::CooperativeLevel, "フルスクリーン化できません", true, 0},
        {SetupStep::DisplayMode, "解像度が変更できません", BuildFullScreen == 1, 0},
        {SetupStep::PrimarySurface, "表画面が生成できません", true, 0},
        {SetupStep::BackBuffer, "裏画面が生成できません", true, 0},
        {SetupStep::CreateClipper, "クリップが生成できません", BuildFullScreen == 0, 0},
        {SetupStep::ClipperWindow, "クリップにウィンドウハンドルを設定できません", BuildFullScreen == 0, 0},
        {SetupStep::AttachClipper, "表画面をクリップできません", BuildFullScreen == 0, 0},
        {SetupStep::InternalSurface0, "Bufferスプライトが生成できません", true, 0},
        {SetupStep::InternalSurface1, "Screenスプライトが生成できません", true, 1},
        {SetupStep::InternalSurface2, "Fontスプライトが生成できません", true, 2},
        {SetupStep::InternalSurface3, "Fontバッファスプライトが生成できません", true, 3},
        {SetupStep::PixelFormat, "ピクセル情報が取得できません", true, 4},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.message);
        pf::headless::ResetVideo();
        pf::headless::ClearErrorBoxes();
        pf::headless::SetDrawDevices(nullptr, 0);
        // No device qualifies, so the default device is made (and can fail).
        const pf::DrawDeviceInfo plain{"plain", "plain", 0, 0, false};
        pf::headless::SetDrawDevices(&plain, 1);
        pf::headless::FailSetupStep(c.step);
        PresentSourceRect[2] = -7;   // set only by a step after all of these
        EXPECT_EQ(elDraw::Screen(BuildScreenWidth, BuildScreenHeight, 1), 0);
        ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
        EXPECT_EQ(BoxText(0), std::string("elDraw::Screen : ") + c.message);
        EXPECT_EQ(PresentSourceRect[2], -7);
        int made = 0;
        // Counts the internal surfaces that remain; for example, failing InternalSurface2 leaves
        // surfaces 0 and 1, so made is 2.
        for (int i = 0; i < 4; ++i) made += SurfaceTable[i].surface != nullptr;
        EXPECT_EQ(made, c.surfacesMade);
        elDraw::Release();
        // Release after a partial set-up must still free every surface made before the failure.
        EXPECT_EQ(pf::LiveSurfaceCount(), 0);
    }
}

// The window is opened through the backend without Screen, so no device exists. Release must still
// close the window in full-screen builds and leave it open in windowed ones.
TEST_F(DrawTest, ReleaseWithoutADeviceStillTakesTheFullScreenWindowAway) {
    pf::WindowSpec spec{"t", BuildScreenWidth, BuildScreenHeight, BuildFullScreen == 1, nullptr, 0};
    ASSERT_TRUE(pf::CurrentBackend().OpenWindow(spec));
    elDraw::Release();
    EXPECT_EQ(pf::headless::WindowOpen(), BuildFullScreen == 0);
}

}  // namespace
