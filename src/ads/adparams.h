/*
 * Gathers the size and alignment codes of platform::adcode under one class, so that ad code can
 * name them without reaching into the platform layer. Each member is a compile-time alias: nothing
 * is stored or computed at run time, and a code changed there reaches its users here once they are
 * rebuilt.
 */
#pragma once

#include "adextension.h"

// The integer codes the bridge's show operation sends: banner sizes and alignments.
class AdParams {
public:
    static constexpr int SIZE_BANNER = platform::adcode::sizeBanner;
    static constexpr int SIZE_MEDIUM_RECTANGLE = platform::adcode::sizeMediumRectangle;
    static constexpr int SIZE_FULL_BANNER = platform::adcode::sizeFullBanner;
    static constexpr int SIZE_LEADERBOARD = platform::adcode::sizeLeaderboard;
    static constexpr int SIZE_SMART_BANNER = platform::adcode::sizeSmartBanner;
    static constexpr int SIZE_WIDE_SKYSCRAPER = platform::adcode::sizeWideSkyscraper;
    static constexpr int HALIGN_LEFT = platform::adcode::halignLeft;
    static constexpr int HALIGN_RIGHT = platform::adcode::halignRight;
    static constexpr int HALIGN_CENTER = platform::adcode::halignCenter;
    static constexpr int VALIGN_TOP = platform::adcode::valignTop;
    static constexpr int VALIGN_BOTTOM = platform::adcode::valignBottom;
    static constexpr int VALIGN_MIDDLE = platform::adcode::valignMiddle;
};
