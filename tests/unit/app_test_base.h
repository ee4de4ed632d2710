#pragma once
// The program's logic over fakes as a gtest fixture: an empty list to start from.
#include <gtest/gtest.h>

#include "support/app_on_fakes.h"

namespace tessarin::apptest {

class AppFixture : public ::testing::Test, public support::AppOnFakes {
protected:
    AppFixture() { app->store().clearRows(); }  // without the start hint row
    const std::filesystem::path& dir = folder.path();
};

}  // namespace tessarin::apptest
