// Base fixture for tests that run engine code against the headless backend:
// the backend is selected and reset before each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"

class HeadlessTest : public testing::Test {
protected:
    void SetUp() override {
        pf::SelectBackend(pf::HeadlessBackend());
        pf::headless::Reset();
    }
};
