#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "cornerfigures.h"
#include "cornermodels.h"

class ModelSound;
class TakeSound;

// The parents' corner: what the child has done, from the settings store, for a grown-up who has
// passed the parental gate. Per letter the lesson heard to the end, the lines recorded, the
// tracing stars and the game's wrong answers; the letters started and finished, the best game
// time and the minutes of use of the last two weeks; a letter's detail with its takes beside the
// model lines, heard through the record tab's players; deleting every recording and resetting
// every progress mark, each after a confirmation. Nothing of it leaves the device.
class ParentsCorner : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // A frame has shown the corner: what that frame does not need (the letters' rows, most of
    // them below the fold) is made after it.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
    // Nothing to show yet: the look shows a friendly word instead of figures.
    Q_PROPERTY(bool empty READ empty NOTIFY figuresChanged)
    Q_PROPERTY(int started READ started NOTIFY figuresChanged)
    Q_PROPERTY(int finished READ finished NOTIFY figuresChanged)
    // Stored takes of all letters.
    Q_PROPERTY(int takes READ takes NOTIFY figuresChanged)
    Q_PROPERTY(bool hasBestTime READ hasBestTime NOTIFY figuresChanged)
    Q_PROPERTY(QString bestTime READ bestTime NOTIFY figuresChanged)
    Q_PROPERTY(int bestWrong READ bestWrong NOTIFY figuresChanged)
    // The chart: the minutes at its top, and the minutes of all its days.
    Q_PROPERTY(int chartMinutes READ chartMinutes NOTIFY figuresChanged)
    Q_PROPERTY(int chartTotalMinutes READ chartTotalMinutes NOTIFY figuresChanged)
    Q_PROPERTY(LetterListModel *letters READ letters CONSTANT)
    Q_PROPERTY(DayListModel *days READ days CONSTANT)

    // A letter's detail (detailIndex: 0 to 25, or -1 while none is open).
    Q_PROPERTY(int detailIndex READ detailIndex NOTIFY detailChanged)
    Q_PROPERTY(QString detailLetter READ detailLetter NOTIFY detailChanged)
    Q_PROPERTY(int detailHeard READ detailHeard NOTIFY detailChanged)
    Q_PROPERTY(int detailLines READ detailLines NOTIFY detailChanged)
    Q_PROPERTY(int detailRecorded READ detailRecorded NOTIFY detailChanged)
    Q_PROPERTY(bool detailCapitalStar READ detailCapitalStar NOTIFY detailChanged)
    Q_PROPERTY(bool detailSmallStar READ detailSmallStar NOTIFY detailChanged)
    Q_PROPERTY(int detailWrongPicks READ detailWrongPicks NOTIFY detailChanged)
    Q_PROPERTY(bool detailOnDevice READ detailOnDevice NOTIFY detailChanged)
    Q_PROPERTY(LineListModel *lines READ lines CONSTANT)

    // The action waiting for its confirmation: "recordings", "progress" or empty.
    Q_PROPERTY(QString confirming READ confirming NOTIFY confirmingChanged)
    // The recordings are being erased from the file.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // A short word after an action, for a while; empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    static inline const QString RECORDINGS = QStringLiteral("recordings");
    static inline const QString PROGRESS = QStringLiteral("progress");
    static constexpr int NOTICE_MS = 3000;
    static constexpr int TICK_MS = 100;

    explicit ParentsCorner(QQuickItem *parent = nullptr);
    ~ParentsCorner() override;

    bool shown() const { return m_shown; }
    bool drawn() const { return m_drawn; }
    bool empty() const { return m_figures.empty(); }
    int started() const { return m_figures.started(); }
    int finished() const { return m_figures.finished(); }
    int takes() const { return m_figures.takes(); }
    bool hasBestTime() const { return m_figures.hasBestTime; }
    QString bestTime() const { return m_figures.bestTime; }
    int bestWrong() const { return int(m_figures.bestWrong); }
    int chartMinutes() const { return m_chartMinutes; }
    int chartTotalMinutes() const;
    LetterListModel *letters() { return &m_letters; }
    DayListModel *days() { return &m_days; }
    const CornerFigures &figures() const { return m_figures; }

    int detailIndex() const { return m_detail; }
    QString detailLetter() const { return detail().letter; }
    int detailHeard() const { return int(detail().heard); }
    int detailLines() const { return detail().lines; }
    int detailRecorded() const { return detail().recorded; }
    bool detailCapitalStar() const { return detail().capitalStar; }
    bool detailSmallStar() const { return detail().smallStar; }
    int detailWrongPicks() const { return int(detail().wrongPicks); }
    bool detailOnDevice() const { return detail().onDevice(); }
    LineListModel *lines() { return &m_lines; }

    QString confirming() const { return m_confirming; }
    bool busy() const { return m_busy; }
    QString notice() const { return m_notice; }

    // Shows the corner with the store's figures as they are now.
    Q_INVOKABLE void open();
    // Closes it (its own close control), with whatever is open inside.
    Q_INVOKABLE void close();
    // The back key: closes the confirmation, else the detail, else the corner; false when the
    // corner was not open.
    Q_INVOKABLE bool closeTopmost();

    Q_INVOKABLE void openLetter(int index);
    Q_INVOKABLE void closeDetail();

    // A line of the detail: its model voice, or its take; a second tap on the playing one stops it.
    Q_INVOKABLE void playModel(int row);
    Q_INVOKABLE void playTake(int row);
    Q_INVOKABLE void stopSound();

    // "recordings" or "progress": asks for a confirmation first.
    Q_INVOKABLE void ask(const QString &action);
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancelConfirm();

    // Test views.
    ModelSound *modelSound() const { return m_model; }
    TakeSound *takeSound() const { return m_take; }

signals:
    void shownChanged();
    void drawnChanged();
    void figuresChanged();
    void detailChanged();
    void confirmingChanged();
    void busyChanged();
    void noticeChanged();
    // The recordings are gone from the store's file (or the file refused: ok false).
    void recordingsErased(bool ok);

private:
    const LetterProgress &detail() const;
    void refresh();
    void deleteRecordings();
    void resetProgress();
    void onErased(bool ok);
    void takeTick();
    void setShown(bool shown);
    void setConfirming(QString action);
    void setBusy(bool busy);
    void setNotice(const QString &text);

    bool m_shown = false;
    bool m_drawn = false;
    QMetaObject::Connection m_frameConnection;
    CornerFigures m_figures;
    int m_chartMinutes = 10;
    LetterListModel m_letters;
    DayListModel m_days;
    int m_detail = -1;
    LineListModel m_lines;
    QString m_confirming;
    bool m_busy = false;
    QString m_notice;
    QTimer m_noticeTimer;

    ModelSound *m_model;
    TakeSound *m_take;
    QTimer m_takeTimer;
    quint32 m_takeTimes = 0;
    quint32 m_takeTicks = 0;
    QMetaObject::Connection m_eraseConnection;
};
