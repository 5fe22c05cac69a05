#include "customplaymp3.h"

CustomPlayMp3::CustomPlayMp3(murrin::Single<CustomPlayMp3>) : Mp3Player(1, nullptr, Making::ShortOnesDecoded)
{
}
