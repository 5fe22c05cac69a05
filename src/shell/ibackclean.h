#pragma once

#include <QtPlugin>

// A screen that answers the back key: closes its topmost open thing, or leaves.
class IBackClean {
public:
    virtual ~IBackClean() = default;
    virtual void backClean() = 0;
};

// A part that releases what it runs (sounds, timers, downloads, subscriptions) and can start again.
class ICleanAll {
public:
    virtual ~ICleanAll() = default;
    virtual void cleanAll() = 0;
};

#define IBackClean_iid "murrin.IBackClean"
#define ICleanAll_iid "murrin.ICleanAll"
Q_DECLARE_INTERFACE(IBackClean, IBackClean_iid)
Q_DECLARE_INTERFACE(ICleanAll, ICleanAll_iid)
