#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "gameovergroup.h"
#include "gamepair.h"
#include "gamestartgroup.h"
#include "icontrolgame.h"
#include "igamescreen.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

// The game surface: the board of cells, the tip button and panel, the wrong-answer flash, the
// game-over panel, the start panel and the two result lists. It decides nothing: touches go to
// the game controller, which drives what it shows. Shown, it registers with the controller;
// hidden, it tells its host "closeGame".
class PlayGameGroup : public QQuickItem, public IControlGame, public IGameScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(IControlGame IGameScreen)
    // The letters of the board's cells, in board order; a new list for every board.
    Q_PROPERTY(QStringList ac READ ac NOTIFY acChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY acChanged)
    // The board group ("game").
    Q_PROPERTY(bool boardVisible READ boardVisible NOTIFY boardVisibleChanged)
    // The tip panel and its text.
    Q_PROPERTY(bool tipVisible READ tipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(QString subLabel READ subLabel NOTIFY subLabelChanged)
    Q_PROPERTY(GameOverGroup *gameOverGroup READ gameOverGroup WRITE setGameOverGroup NOTIFY panelsChanged)
    Q_PROPERTY(
        GameStartGroup *gameStartGroup READ gameStartGroup WRITE setGameStartGroup NOTIFY panelsChanged)
    Q_PROPERTY(WrongRankList *wrongList READ wrongList WRITE setWrongList NOTIFY panelsChanged)
    Q_PROPERTY(ScoreRankList *scoreList READ scoreList WRITE setScoreList NOTIFY panelsChanged)
public:
    explicit PlayGameGroup(QQuickItem *parent = nullptr);
    ~PlayGameGroup() override;

    // A new board from a pair list: the controller is cleaned, then 18 pairs are drawn (all of
    // them when there are 18 or fewer), split into their halves and shuffled.
    void setAc(const GamePairList &pairs);
    QStringList ac() const;
    int cellCount() const { return int(m_ac.size()); }
    // The cell record at a board position; an empty one outside the board.
    GameCell cellAt(int index) const;
    // Counts new boards, so a cell knows its record changed even when its letter did not.
    int boardSerial() const { return m_boardSerial; }

    bool boardVisible() const { return m_boardVisible; }
    void setBoardVisible(bool visible);
    bool tipVisible() const { return m_tipVisible; }
    void setTipVisible(bool visible);
    QString subLabel() const { return m_subLabel; }
    void setSubLabel(QString text);

    GameOverGroup *gameOverGroup() const { return m_gameOverGroup; }
    void setGameOverGroup(GameOverGroup *panel);
    GameStartGroup *gameStartGroup() const { return m_gameStartGroup; }
    void setGameStartGroup(GameStartGroup *panel);
    WrongRankList *wrongList() const { return m_wrongList; }
    void setWrongList(WrongRankList *list);
    ScoreRankList *scoreList() const { return m_scoreList; }
    void setScoreList(ScoreRankList *list);

    // The surface takes no part in an attempt's outcome.
    void showRight() override {}
    void showWrong() override {}
    // The controller flashes the wrong-answer rectangle (the look fades it from 1 to 0).
    void flashWrong() { emit wrongFlash(WRONG_FLASH_MS); }
    static constexpr int WRONG_FLASH_MS = 500;

    // The look's touches: the tip button, the records button (opens the start panel).
    Q_INVOKABLE void tipTap();
    Q_INVOKABLE void recordsTap();
    // What the host asks: a new board, stop, and the back key inside the game (closes an open
    // list or the start panel; false when none was open).
    void continueGame() override;
    void cleanAll() override;
    bool closeInner() override;

signals:
    // The surface was hidden, whichever way.
    void closeGame();
    void acChanged();
    void boardVisibleChanged();
    void tipVisibleChanged();
    void subLabelChanged();
    void panelsChanged();
    // The look fades the wrong-answer rectangle from opacity 1 to 0 over the given time.
    void wrongFlash(int duration);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void shown();

    QList<GameCell> m_ac;
    int m_boardSerial = 0;
    bool m_boardVisible = false;
    bool m_tipVisible = false;
    QString m_subLabel;
    QPointer<GameOverGroup> m_gameOverGroup;
    QPointer<GameStartGroup> m_gameStartGroup;
    QPointer<WrongRankList> m_wrongList;
    QPointer<ScoreRankList> m_scoreList;
};
