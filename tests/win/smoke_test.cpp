/*
 * Passes only when GetACP reports 936 as this process's ANSI code page.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(WinSmoke, AnsiCodePageIsChinese) { EXPECT_EQ(GetACP(), 936u); }
