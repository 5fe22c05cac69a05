#pragma once
// STEP(call): the test ends here when a check inside the called helper failed.

#include <QTest>

#define STEP(call)                                                                                           \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (0)
