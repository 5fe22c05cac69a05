#pragma once

#include <QtPlugin>

// What the game controller tells each member of an attempt (the game surface and the picked cells).
class IControlGame {
public:
    virtual ~IControlGame() = default;
    virtual void showWrong() = 0;
    virtual void showRight() = 0;
};

#define IControlGame_iid "murrin.IControlGame"
Q_DECLARE_INTERFACE(IControlGame, IControlGame_iid)
