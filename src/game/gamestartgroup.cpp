/*
 * Turns the start panel's taps into ControlGame calls, hiding the panel before the controller
 * acts; closing hides it and calls nothing.
 */
#include "gamestartgroup.h"

#include "controlgame.h"

GameStartGroup::GameStartGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

void GameStartGroup::startTap()
{
    setVisible(false);
    ControlGame::getInstance()->continueGame();
}

void GameStartGroup::wrongTap()
{
    setVisible(false);
    ControlGame::getInstance()->showWrongList();
}

void GameStartGroup::scoreTap()
{
    setVisible(false);
    ControlGame::getInstance()->showScoreList();
}

void GameStartGroup::closeTap()
{
    setVisible(false);
}
