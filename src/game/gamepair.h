#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A letter pair of the game: its two halves joined by "*" ("A*a"), its tip, and the wrong answers
// charged to it, counted over the whole run.
struct GamePair {
    QString practiseTxt;
    // The tip text and the path of the tip sound; empty when the pair has none.
    QString lSub;
    QString mp3;
    // Absent until the first wrong answer.
    std::optional<quint32> wrong;
};
using GamePairPtr = std::shared_ptr<GamePair>;
using GamePairList = QList<GamePairPtr>;

// One cell of the board: one half of a pair (a single letter) and the pair it belongs to. Both
// halves of a pair share the one pair record.
struct GameCell {
    QString text;
    GamePairPtr partentObj;
};

// The best time kept in the settings store under "score" + the row number of the best-times list.
namespace gamerecord {
inline const QString ROW_PREFIX = QStringLiteral("score");
inline QString keyOfRow(int num)
{
    return ROW_PREFIX + QString::number(num);
}
// The row the game keeps its record in.
constexpr int GAME_ROW = 1;
inline const QString SCORE = QStringLiteral("score");
inline const QString TIME = QStringLiteral("time");
inline const QString WRONG = QStringLiteral("wrong");
// Wrong answers charged to each letter over all games: a record from the capital ("A" to "Z") to
// the count; a letter never charged is absent.
inline const QString WRONG_PICKS = QStringLiteral("gameWrongPicks");
} // namespace gamerecord
