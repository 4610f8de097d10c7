#include "app/TideAppBase.h"

#include <gtest/gtest.h>

namespace {

TEST(TideAppBase, ConstructorMakesTheSingleton) {
    {
        Tide::TideAppBase app;
        EXPECT_EQ(Tide::TideAppBase::GetApp(), &app);
    }
    EXPECT_EQ(Tide::TideAppBase::GetApp(), nullptr);
}

} // namespace
