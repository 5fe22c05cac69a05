#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "cornerfigures.h"

// The 26 letters of the parents' corner, one row each.
class LetterListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the parents' corner")
public:
    enum Role {
        LetterRole = Qt::UserRole + 1,
        HeardRole,
        LinesRole,
        RecordedRole,
        CapitalStarRole,
        SmallStarRole,
        WrongPicksRole,
        StartedRole,
        FinishedRole,
        OnDeviceRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLetters(const QList<LetterProgress> &letters);
    const QList<LetterProgress> &letters() const { return m_letters; }

private:
    QList<LetterProgress> m_letters;
};

// The days of the chart, oldest first: each bar's parts as fractions of the chart's height.
class DayListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the parents' corner")
public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        DateTextRole,
        MinutesRole,
        TodayRole,
        VideoRole,
        LearnRole,
        GameRole,
        WriteRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The chart reaches scaleMinutes at its top.
    void setDays(const QList<DayUse> &days, int scaleMinutes);
    // Whole minutes of a day as its label says them: 0 for none, at least 1 for any use.
    static int minutesOf(qint64 seconds);
    // The chart's top: at least 10 minutes, the longest day rounded up to ten minutes.
    static int scaleFor(const QList<DayUse> &days);

private:
    QList<DayUse> m_days;
    int m_scale = 10;
};

// The lines of one letter's lesson in the detail, with the state of their two play buttons.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the parents' corner")
public:
    enum Role {
        TextRole = Qt::UserRole + 1,
        SubtitleRole,
        HasTakeRole,
        // "model" or "take" while that sound of the line plays, else empty.
        PlayingRole,
        // How far the playing sound has come, 0 to 1.
        ProgressRole,
    };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setLines(const QList<LessonLine> &lines);
    const QList<LessonLine> &lines() const { return m_lines; }
    // Row row plays what ("model", "take"; empty, or row -1: nothing plays).
    void setPlaying(int row, const QString &what);
    void setProgress(qreal progress);
    int playingRow() const { return m_playingRow; }
    QString playingWhat() const { return m_playingWhat; }

private:
    QList<LessonLine> m_lines;
    int m_playingRow = -1;
    QString m_playingWhat;
    qreal m_progress = 0;
};
