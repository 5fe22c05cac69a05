/*
 * Holds a finished game's result for the look and passes the two choices on to ControlGame, hiding
 * itself before each call.
 */
#include "gameovergroup.h"

#include "controlgame.h"

GameOverGroup::GameOverGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

void GameOverGroup::setResultLable(const QString &text)
{
    setResult(text, m_imgUrl, m_newRecord);
}

void GameOverGroup::setResult(const QString &text, const QString &imgUrl, bool newRecord)
{
    if (m_resultLabel == text && m_imgUrl == imgUrl && m_newRecord == newRecord)
        return;
    m_resultLabel = text;
    m_imgUrl = imgUrl;
    m_newRecord = newRecord;
    // One signal serves the text, picture and record flag, so a change in one announces all three.
    emit resultLabelChanged();
}

void GameOverGroup::continueLearnTap()
{
    setVisible(false);
    ControlGame::getInstance()->continueLearn();
}

void GameOverGroup::playAgainTap()
{
    setVisible(false);
    ControlGame::getInstance()->continueGame();
}
