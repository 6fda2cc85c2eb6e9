// The one rule by which every aimed launcher turns a launch point and an aim
// point into a heading, and the straight flight along such a heading.
#pragma once

#include <cmath>
#include <numbers>


// Heading from (launchX, launchY) towards (aimX, aimY), turned by offset
// (clockwise on the screen for a positive offset). With no offset the result
// lies in -pi/2 to 3pi/2: straight down pi/2, straight up 3pi/2, and an aim
// point on the launch point also 3pi/2. dx is tested for exact zero before
// the division, so a vertical aim never divides by zero.
inline float AimAngle(float launchX, float launchY, float aimX, float aimY, float offset = 0.0f) {
    constexpr float Pi = std::numbers::pi_v<float>;
    const float dx = aimX - launchX;
    const float dy = aimY - launchY;
    float angle = (dx == 0.0f) ? Pi / 2 + offset : std::atan(dy / dx) + offset;
    if (dx < 0.0f || (dx == 0.0f && dy <= 0.0f)) angle += Pi;
    return angle;
}
