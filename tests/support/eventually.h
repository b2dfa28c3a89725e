#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Waits, handling events, until |condition| holds, and fails the test when it still
// does not after |ms| milliseconds. (Qt's QTRY_ macros report to QtTest's own log,
// which a GoogleTest program never reads: a wait that timed out would pass.)
#define EXPECT_EVENTUALLY(condition, ms)                                                           \
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, ms))                              \
        << "still false after " << (ms) << " ms: " #condition
#define ASSERT_EVENTUALLY(condition, ms)                                                           \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); }, ms))                              \
        << "still false after " << (ms) << " ms: " #condition
