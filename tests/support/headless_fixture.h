// Base fixture for tests that run engine code against the headless backend:
// the backend is selected and reset before each test.
#pragma once

#include <gtest/gtest.h>

#include "build_config.h"
#include "engine/elSystem.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"

class HeadlessTest : public testing::Test {
protected:
    void SetUp() override {
        pf::SelectBackend(pf::HeadlessBackend());
        pf::headless::Reset();
    }
};

// The game's window as the program opens it: the whole screen in the
// full-screen builds, a 360-wide client area in the window builds.
inline pf::WindowHandle OpenGameWindow() {
    pf::WindowSpec spec{};
    spec.title = WindowTitle;
    spec.clientWidth = BuildFullScreen ? BuildScreenWidth : 360;
    spec.clientHeight = BuildScreenHeight;
    spec.fullScreen = BuildFullScreen != 0;
    return pf::CreateMainWindow(spec);
}
