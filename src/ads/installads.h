#pragma once

namespace ads {

// Plugs the ad controller into start-up: the usage records (APPData) create it with the market
// key, the message-file address and the primary unit set. Call before APPData is first used.
void installAds();

} // namespace ads
