/*
 * Checks that the 360-pixel play field fits the build's screen size.
 */
#include <gtest/gtest.h>
#include "build_config.h"

TEST(BuildConfig, PlayFieldFitsTheBackBuffer) {
    EXPECT_LE(FieldOffsetX + 360, BuildScreenWidth);
    EXPECT_GE(BuildScreenHeight, 480);
}
