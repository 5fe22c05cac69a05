#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "estimateview.h"
#include "gameovergroup.h"
#include "gamepair.h"
#include "gamestartgroup.h"
#include "icontrolgame.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

// The game surface: the board of cells, the tip button and the tip's line, the wrong-answer flash,
// the game-over panel with the rating card, the start panel and the two result lists. It decides
// nothing: touches go to the game controller, which drives what it shows. Shown, it registers with
// the controller; hidden, it tells its host "closeGame".
class PlayGameGroup : public QQuickItem, public IControlGame {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(IControlGame)
    // The letters of the board's cells, in board order; a new list for every board.
    Q_PROPERTY(QStringList ac READ ac NOTIFY acChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY acChanged)
    // The board group ("game").
    Q_PROPERTY(bool boardVisible READ boardVisible NOTIFY boardVisibleChanged)
    // The tip's written line (for the grown-up beside the child) and its text; it lies beside the
    // board, never over it.
    Q_PROPERTY(bool tipVisible READ tipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(QString subLabel READ subLabel NOTIFY subLabelChanged)
    // The start panel or a result list lies over the board (the game's clock stands meanwhile).
    Q_PROPERTY(bool boardCovered READ boardCovered NOTIFY boardCoveredChanged)
    // Something inside the game that the back key closes first: the rating card, the start panel
    // or a result list.
    Q_PROPERTY(bool innerOpen READ innerOpen NOTIFY innerOpenChanged)
    Q_PROPERTY(GameOverGroup *gameOverGroup READ gameOverGroup WRITE setGameOverGroup NOTIFY panelsChanged)
    Q_PROPERTY(
        GameStartGroup *gameStartGroup READ gameStartGroup WRITE setGameStartGroup NOTIFY panelsChanged)
    Q_PROPERTY(WrongRankList *wrongList READ wrongList WRITE setWrongList NOTIFY panelsChanged)
    Q_PROPERTY(ScoreRankList *scoreList READ scoreList WRITE setScoreList NOTIFY panelsChanged)
    // The rating card for grown-ups that a finished game may bring.
    Q_PROPERTY(EstimateView *ratingPrompt READ ratingPrompt WRITE setRatingPrompt NOTIFY panelsChanged)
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
    // The pair whose two cells the tip shows (they glow and wiggle); none when empty.
    GamePairPtr hintedPair() const { return m_hintedPair; }
    void setHintedPair(const GamePairPtr &pair);
    bool boardCovered() const { return m_boardCovered; }
    bool innerOpen() const { return m_innerOpen; }

    GameOverGroup *gameOverGroup() const { return m_gameOverGroup; }
    void setGameOverGroup(GameOverGroup *panel);
    GameStartGroup *gameStartGroup() const { return m_gameStartGroup; }
    void setGameStartGroup(GameStartGroup *panel);
    WrongRankList *wrongList() const { return m_wrongList; }
    void setWrongList(WrongRankList *list);
    ScoreRankList *scoreList() const { return m_scoreList; }
    void setScoreList(ScoreRankList *list);
    EstimateView *ratingPrompt() const { return m_ratingPrompt; }
    void setRatingPrompt(EstimateView *prompt);

    // The surface takes no part in an attempt's outcome.
    void showRight() override {}
    void showWrong() override {}
    // The controller flashes the wrong-answer rectangle (the look fades it from 1 to 0).
    void flashWrong() { emit wrongFlash(WRONG_FLASH_MS); }
    static constexpr int WRONG_FLASH_MS = 500;

    // The look's touches: the tip button, the records button (opens the start panel).
    Q_INVOKABLE void tipTap();
    Q_INVOKABLE void recordsTap();
    // What the host asks: a new board, stop, and the back key inside the game (closes the rating
    // card, an open list or the start panel, one per press; false when none was open).
    Q_INVOKABLE void continueGame();
    Q_INVOKABLE void cleanAll();
    Q_INVOKABLE bool closeInner();

signals:
    // The surface was hidden, whichever way.
    void closeGame();
    void acChanged();
    void boardVisibleChanged();
    void tipVisibleChanged();
    void subLabelChanged();
    void hintChanged();
    void boardCoveredChanged();
    void innerOpenChanged();
    void panelsChanged();
    // The look fades the wrong-answer rectangle from opacity 1 to 0 over the given time.
    void wrongFlash(int duration);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void shown();
    // A panel's visibility changed: what covers the board, what the back key closes.
    void panelsShown();
    void watch(QQuickItem *panel);

    QList<GameCell> m_ac;
    int m_boardSerial = 0;
    bool m_boardVisible = false;
    bool m_tipVisible = false;
    QString m_subLabel;
    GamePairPtr m_hintedPair;
    bool m_boardCovered = false;
    bool m_innerOpen = false;
    QPointer<GameOverGroup> m_gameOverGroup;
    QPointer<GameStartGroup> m_gameStartGroup;
    QPointer<WrongRankList> m_wrongList;
    QPointer<ScoreRankList> m_scoreList;
    QPointer<EstimateView> m_ratingPrompt;
};
