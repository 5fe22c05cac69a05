/*
 * Keeps one cell in step with its board and with the attempt it is picked for. Board signals and a
 * changed board or index lead to refresh(), which copies the cell's record and resets its look.
 * touchDown() then adds the cell to the controller's listeners, and showRight() or showWrong()
 * takes it out of the picked state.
 */
#include "customgamerender.h"

#include "controlgame.h"

CustomGameRender::CustomGameRender(QQuickItem *parent) : QQuickItem(parent)
{
}

void CustomGameRender::setBoard(PlayGameGroup *board)
{
    if (m_board == board)
        return;
    disconnect(m_boardConnection);
    disconnect(m_hintConnection);
    m_board = board;
    if (board) {
        m_boardConnection = connect(board, &PlayGameGroup::acChanged, this, &CustomGameRender::refresh);
        m_hintConnection = connect(board, &PlayGameGroup::hintChanged, this, &CustomGameRender::refreshHint);
    }
    emit boardChanged();
    refresh();
}

void CustomGameRender::setCellIndex(int index)
{
    if (m_cellIndex == index)
        return;
    m_cellIndex = index;
    // Board serials count up from 0, so -1 matches none and refresh() reads the new position even
    // on an unchanged board.
    m_serial = -1;
    emit cellIndexChanged();
    refresh();
}

void CustomGameRender::refresh()
{
    const int serial = m_board ? m_board->boardSerial() : -1;
    // A serial already seen keeps a picked or solved cell as it is; without a board the cell is
    // always emptied.
    if (serial == m_serial && m_board)
        return;
    m_serial = serial;
    m_data = m_board ? m_board->cellAt(m_cellIndex) : GameCell{};
    // Whatever it showed before: a fresh cell.
    setSelected(false);
    setTouchable(!m_data.text.isEmpty());
    setLetterColor(LETTER);
    refreshHint();
    emit recordChanged();
}

void CustomGameRender::refreshHint()
{
    const GamePairPtr pair = m_board ? m_board->hintedPair() : GamePairPtr();
    // Compares the shared pair record, not the letter: for "A*a" both cells match. The null test
    // keeps a blank cell from matching an absent hint.
    const bool on = pair && m_touchable && m_data.partentObj == pair;
    if (m_hinted == on)
        return;
    m_hinted = on;
    emit hintedChanged();
}

void CustomGameRender::touchDown()
{
    if (!m_touchable || m_selected || m_data.text.isEmpty())
        return;
    setSelected(true);
    setLetterColor(PICKED);
    ControlGame::getInstance()->addListener(this);
}

void CustomGameRender::showRight()
{
    setSelected(false);
    setTouchable(false);
    // The hint depends on m_touchable, so a solved cell stops glowing at once.
    refreshHint();
}

void CustomGameRender::showWrong()
{
    setSelected(false);
    setLetterColor(AFTER_WRONG);
}

void CustomGameRender::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    emit selectedChanged();
}

void CustomGameRender::setTouchable(bool on)
{
    if (m_touchable == on)
        return;
    m_touchable = on;
    emit touchableChanged();
}

void CustomGameRender::setLetterColor(const QColor &color)
{
    if (m_letterColor == color)
        return;
    m_letterColor = color;
    emit letterColorChanged();
}
