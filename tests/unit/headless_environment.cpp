// Every unit test runs against the headless backend, even one that forgets to
// select it: nothing in the suite may open a window or an audio device.
#include <gtest/gtest.h>

#include "platform/backend.h"

namespace {

class HeadlessEnvironment : public testing::Environment {
public:
    void SetUp() override { pf::SelectBackend(pf::HeadlessBackend()); }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

}  // namespace
