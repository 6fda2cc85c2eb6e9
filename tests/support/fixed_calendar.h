// For a program that plays the game and must play it the same way on every
// run: the game seeds its random numbers from the calendar time at start-up
// and at every stage reset, so the program's own time() answers one fixed
// moment. Include it in one file of the program only; it defines time().
#pragma once

#include <ctime>

extern "C" time_t time(time_t* out) {
    const time_t fixed = 1765000000;
    if (out != nullptr) *out = fixed;
    return fixed;
}
