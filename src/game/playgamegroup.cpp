/*
 * Builds the shuffled board its cells read and keeps track of the panels around it. setAc() deals
 * a board and announces it with acChanged, on which each connected cell fetches its record through
 * cellAt(). Becoming visible registers the surface with the controller, and becoming hidden emits
 * closeGame. Each panel handed in is watched, and panelsShown() works out from their visibility
 * whether the board is covered and whether something inside is open.
 */
#include "playgamegroup.h"

#include "controlgame.h"
#include "gameovergroup.h"
#include "gamestartgroup.h"
#include "notifyingsetter.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

PlayGameGroup::PlayGameGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

PlayGameGroup::~PlayGameGroup()
{
    // The controller may not exist when the surface is destroyed, so it is told only if there is
    // one.
    if (ControlGame *control = murrin::SingleInstance<ControlGame>::existing())
        control->removeSurface(this);
}

void PlayGameGroup::setAc(const GamePairList &pairs)
{
    ControlGame::getInstance()->cleanAll();

    // 18 distinct pairs in the order drawn, or the whole list when it is no longer.
    GamePairList chosen;
    if (pairs.size() > ControlGame::BOARD_PAIRS) {
        QList<int> pool;
        for (int i = 0; i < pairs.size(); ++i)
            pool << i;
        // Each drawn index leaves the pool, so no list position comes twice. With 20 pairs the
        // pool shrinks from 20 to 3 over the draws, and draw(n) has to answer 0 to n - 1.
        for (int n = 0; n < ControlGame::BOARD_PAIRS; ++n)
            chosen << pairs.at(pool.takeAt(ControlGame::draw(int(pool.size()))));
    } else {
        chosen = pairs;
    }

    QList<GameCell> cells;
    for (const GamePairPtr &pair : std::as_const(chosen)) {
        if (!pair)
            continue;
        // "A*a" gives the cells "A" and "a", both pointing to the same pair record; that shared
        // pointer is what marks them as belonging together.
        const QStringList halves = pair->practiseTxt.split(QLatin1Char('*'));
        for (const QString &half : halves)
            cells << GameCell{half, pair};
    }

    QList<GameCell> board;
    board.reserve(cells.size());
    // Taking a random cell out until none is left shuffles them: 18 two-letter pairs make 36
    // cells, drawn from 36 choices, then 35, down to 1.
    while (!cells.isEmpty())
        board << cells.takeAt(ControlGame::draw(int(cells.size())));

    m_ac = board;
    // Raised before acChanged is emitted, because a cell's refresh() ignores a serial it has
    // already seen.
    ++m_boardSerial;
    setTipVisible(false);
    setHintedPair({});
    emit acChanged();
}

QStringList PlayGameGroup::ac() const
{
    QStringList letters;
    for (const GameCell &cell : m_ac)
        letters << cell.text;
    return letters;
}

GameCell PlayGameGroup::cellAt(int index) const
{
    // Also covers a cell whose index is still at its initial -1.
    return index >= 0 && index < m_ac.size() ? m_ac.at(index) : GameCell{};
}

void PlayGameGroup::componentComplete()
{
    QQuickItem::componentComplete();
    // itemChange() ignores visibility changes until the component is complete, so a surface that
    // starts out visible is registered here.
    if (isVisible())
        shown();
}

void PlayGameGroup::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Effective visibility is what counts: hiding an ancestor also ends up here and emits
    // closeGame.
    if (change != ItemVisibleHasChanged || !isComponentComplete())
        return;
    if (value.boolValue)
        shown();
    else
        emit closeGame();
}

void PlayGameGroup::shown()
{
    ControlGame::getInstance()->addListener(this);
    if (m_gameStartGroup)
        m_gameStartGroup->setVisible(false);
    setBoardVisible(true);
    if (m_gameOverGroup)
        m_gameOverGroup->setVisible(false);
}

void PlayGameGroup::tipTap()
{
    ControlGame::getInstance()->showTip();
}

void PlayGameGroup::recordsTap()
{
    setTipVisible(false);
    setHintedPair({});
    if (m_gameStartGroup)
        m_gameStartGroup->setVisible(true);
}

void PlayGameGroup::continueGame()
{
    ControlGame::getInstance()->continueGame();
}

void PlayGameGroup::cleanAll()
{
    ControlGame::getInstance()->cleanAll();
}

bool PlayGameGroup::closeInner()
{
    // The rating card (and its gate) first: it lies over the result.
    if (m_ratingPrompt && m_ratingPrompt->backKey())
        return true;
    // The result lists come before the start panel, and the first visible one takes the press. The
    // casts give the three pointers one common type for the loop.
    for (QQuickItem *panel :
         {static_cast<QQuickItem *>(m_wrongList.data()), static_cast<QQuickItem *>(m_scoreList.data()),
          static_cast<QQuickItem *>(m_gameStartGroup.data())}) {
        if (panel && panel->isVisible()) {
            panel->setVisible(false);
            return true;
        }
    }
    return false;
}

void PlayGameGroup::setHintedPair(const GamePairPtr &pair)
{
    if (m_hintedPair == pair)
        return;
    m_hintedPair = pair;
    emit hintChanged();
}

void PlayGameGroup::watch(QQuickItem *panel)
{
    // The unique connection keeps a panel that is set again from being connected twice.
    if (panel)
        connect(panel, &QQuickItem::visibleChanged, this, &PlayGameGroup::panelsShown, Qt::UniqueConnection);
    // Called directly as well, since a panel may already be visible when it is handed in, or null
    // when one is taken away.
    panelsShown();
}

void PlayGameGroup::panelsShown()
{
    const auto shown = [](QQuickItem *panel) { return panel && panel->isVisible(); };
    // The rating card goes with the result it stood beside.
    if (shown(m_ratingPrompt) && !shown(m_gameOverGroup))
        m_ratingPrompt->withdraw();
    // Read only after withdraw(): hiding the card signals visibleChanged and runs this method
    // again, nested, so values taken earlier could be stale.
    const bool covered = shown(m_gameStartGroup) || shown(m_wrongList) || shown(m_scoreList);
    const bool inner = covered || shown(m_ratingPrompt);
    // The member changes before the signal, so a handler reading boardCovered gets the new value.
    if (m_boardCovered != covered) {
        m_boardCovered = covered;
        emit boardCoveredChanged();
    }
    if (m_innerOpen != inner) {
        m_innerOpen = inner;
        emit innerOpenChanged();
    }
}

// The member is assigned before watch(), because panelsShown() reads the members and not the panel
// passed in.
#define MURRIN_PANEL_SETTER(Setter, Type, member)                                                            \
    void PlayGameGroup::Setter(Type *panel)                                                                  \
    {                                                                                                        \
        if (member == panel)                                                                                 \
            return;                                                                                          \
        member = panel;                                                                                      \
        watch(panel);                                                                                        \
        emit panelsChanged();                                                                                \
    }
// The game-over panel is watched only for the rating card's sake; it counts neither as covering
// the board nor as something the back key closes.
MURRIN_PANEL_SETTER(setGameOverGroup, GameOverGroup, m_gameOverGroup)
MURRIN_PANEL_SETTER(setGameStartGroup, GameStartGroup, m_gameStartGroup)
MURRIN_PANEL_SETTER(setWrongList, WrongRankList, m_wrongList)
MURRIN_PANEL_SETTER(setScoreList, ScoreRankList, m_scoreList)
MURRIN_PANEL_SETTER(setRatingPrompt, EstimateView, m_ratingPrompt)
#undef MURRIN_PANEL_SETTER

MURRIN_NOTIFYING_SETTER(PlayGameGroup, setBoardVisible, m_boardVisible, boardVisibleChanged)
MURRIN_NOTIFYING_SETTER(PlayGameGroup, setTipVisible, m_tipVisible, tipVisibleChanged)
MURRIN_NOTIFYING_SETTER(PlayGameGroup, setSubLabel, m_subLabel, subLabelChanged)
