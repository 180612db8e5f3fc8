#pragma once
// Every test starts from a fresh game: no objects, time at zero, every service reset.
#include "engine/World.h"

#include <gtest/gtest.h>

namespace qel::test {

class Fresh : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::ResetAll(); }
    void TearDown() override { engine::Engine::ResetAll(); }
};

}  // namespace qel::test
