/*
 * Presents letters, days of use and lesson lines to views as three flat list models, each holding
 * its own copy of the list last given to its setter. Views learn the role names from roleNames()
 * and fetch values through data(), which derives some of them on the spot. The letter and day
 * setters update rows in place when the row count is unchanged and reset the model otherwise. The
 * line model also tracks which row is playing and how far it has got, and new lines clear that.
 */
#include "cornermodels.h"

#include <QLocale>
#include <cmath>

// Letters

int LetterListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent gets 0; otherwise a view could take the list for a
    // tree.
    return parent.isValid() ? 0 : int(m_letters.size());
}

QVariant LetterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_letters.size())
        return {};
    const LetterProgress &l = m_letters.at(index.row());
    switch (role) {
    case LetterRole:
        return l.letter;
    case HeardRole:
        return l.heard;
    case LinesRole:
        return l.lines;
    case RecordedRole:
        return l.recorded;
    case CapitalStarRole:
        return l.capitalStar;
    case SmallStarRole:
        return l.smallStar;
    case WrongPicksRole:
        return l.wrongPicks;
    case StartedRole:
        return l.started();
    case FinishedRole:
        return l.finished();
    case OnDeviceRole:
        return l.onDevice();
    default:
        return {};
    }
}

QHash<int, QByteArray> LetterListModel::roleNames() const
{
    // QML delegates bind to these strings, so renaming one breaks the bindings that use it without
    // a compile error.
    return {{LetterRole, "letter"},
            {HeardRole, "heard"},
            {LinesRole, "lines"},
            {RecordedRole, "recorded"},
            {CapitalStarRole, "capitalStar"},
            {SmallStarRole, "smallStar"},
            {WrongPicksRole, "wrongPicks"},
            {StartedRole, "started"},
            {FinishedRole, "finished"},
            {OnDeviceRole, "onDevice"}};
}

void LetterListModel::setLetters(const QList<LetterProgress> &letters)
{
    // The same 26 rows: their views stay and take the new figures.
    if (letters.size() == m_letters.size() && !letters.isEmpty()) {
        // The data is replaced before the signal because views read it back while handling
        // dataChanged. No roles are named, which means all of them may have changed.
        m_letters = letters;
        emit dataChanged(index(0), index(int(m_letters.size()) - 1));
        return;
    }
    beginResetModel();
    m_letters = letters;
    endResetModel();
}

// Days

int DayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_days.size())
        return {};
    const DayUse &d = m_days.at(index.row());
    // Today is known by its place at the end, not by its date, so the list must be given oldest
    // first.
    const bool today = index.row() == m_days.size() - 1;
    // A mode's share of the full bar height: 300 s on a 10-minute scale gives 5 / 10 = 0.5. With a
    // scale from scaleFor() for the same days, the four parts of a day add up to at most 1.
    const auto part = [&](int mode) { return qreal(d.seconds[size_t(mode)]) / 60.0 / m_scale; };
    switch (role) {
    case LabelRole:
        // The day of the month; the month too on the first bar and on the first of a month.
        if (today)
            return QStringLiteral("今天");
        // A chart starting on 29 March reads "3/29", "30", "31", "4/1", "2", with the last row
        // replaced by the word for today.
        if (index.row() == 0 || d.day.day() == 1)
            return QStringLiteral("%1/%2").arg(d.day.month()).arg(d.day.day());
        return QString::number(d.day.day());
    case DateTextRole:
        return QStringLiteral("%1月%2日").arg(d.day.month()).arg(d.day.day());
    case MinutesRole:
        return minutesOf(d.total());
    case TodayRole:
        return today;
    case VideoRole:
        return part(0);
    case LearnRole:
        return part(1);
    case GameRole:
        return part(2);
    case WriteRole:
        return part(3);
    default:
        return {};
    }
}

QHash<int, QByteArray> DayListModel::roleNames() const
{
    return {{LabelRole, "label"}, {DateTextRole, "dateText"}, {MinutesRole, "minutes"}, {TodayRole, "today"},
            {VideoRole, "video"}, {LearnRole, "learn"},       {GameRole, "game"},       {WriteRole, "write"}};
}

void DayListModel::setDays(const QList<DayUse> &days, int scaleMinutes)
{
    if (days.size() == m_days.size() && !days.isEmpty()) {
        m_days = days;
        // The scale changes together with the days, since every bar is divided by it; the floor of
        // 1 rules out a division by zero.
        m_scale = qMax(1, scaleMinutes);
        emit dataChanged(index(0), index(int(m_days.size()) - 1));
        return;
    }
    beginResetModel();
    m_days = days;
    m_scale = qMax(1, scaleMinutes);
    endResetModel();
}

int DayListModel::minutesOf(qint64 seconds)
{
    if (seconds <= 0)
        return 0;
    // Rounds to the nearest minute but shows any use at all as at least 1: 20 s gives 1, 89 s
    // gives 1 and 90 s gives 2.
    return qMax(1, int(std::lround(double(seconds) / 60.0)));
}

int DayListModel::scaleFor(const QList<DayUse> &days)
{
    qint64 longest = 0;
    for (const DayUse &d : days)
        longest = qMax(longest, d.total());
    // Rounded up, not to the nearest, so the longest day cannot rise above the scale.
    const int minutes = int(std::ceil(double(longest) / 60.0));
    // Goes up to the next multiple of ten, with 10 as the least: 1501 s is 26 minutes, and (26 +
    // 9) / 10 * 10 in whole numbers is 30. Exactly 10 minutes stays 10, and an empty list gives
    // 10.
    return qMax(10, (minutes + 9) / 10 * 10);
}

// Lines

int LineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const LessonLine &l = m_lines.at(index.row());
    // While nothing plays m_playingRow is -1, which matches no valid row, so every row then
    // reports an empty text and zero progress.
    const bool playing = index.row() == m_playingRow;
    switch (role) {
    case TextRole:
        return l.text;
    case SubtitleRole:
        return l.subtitle;
    case HasTakeRole:
        return l.hasTake;
    case PlayingRole:
        return playing ? m_playingWhat : QString();
    case ProgressRole:
        return playing ? m_progress : 0.0;
    default:
        return {};
    }
}

QHash<int, QByteArray> LineListModel::roleNames() const
{
    return {{TextRole, "text"},
            {SubtitleRole, "subtitle"},
            {HasTakeRole, "hasTake"},
            {PlayingRole, "playing"},
            {ProgressRole, "progress"}};
}

void LineListModel::setLines(const QList<LessonLine> &lines)
{
    // Resets even when the count is unchanged, because the rows may belong to another letter and
    // the playing row would point at an unrelated line.
    beginResetModel();
    m_lines = lines;
    m_playingRow = -1;
    m_playingWhat.clear();
    m_progress = 0;
    endResetModel();
}

void LineListModel::setPlaying(int row, const QString &what)
{
    const int before = m_playingRow;
    // An empty what means stop, whatever the row; a negative row stops too and clears the text
    // below.
    m_playingRow = what.isEmpty() ? -1 : row;
    m_playingWhat = m_playingRow < 0 ? QString() : what;
    m_progress = 0;
    // Both the row left and the row entered must be announced: going from row 2 to row 5 clears
    // the mark on 2 and sets it on 5. The range test drops the -1 of either side.
    for (int r : {before, m_playingRow})
        if (r >= 0 && r < m_lines.size())
            emit dataChanged(index(r), index(r), {PlayingRole, ProgressRole});
}

void LineListModel::setProgress(qreal progress)
{
    // Progress arriving after a stop is ignored, and a practically equal value sends no signal.
    // From exactly 0 any other value counts as a change, so the first step after setPlaying() gets
    // through.
    if (m_playingRow < 0 || qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    emit dataChanged(index(m_playingRow), index(m_playingRow), {ProgressRole});
}
