#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The record tab's bar: previous, the record button (held while speaking) and next. It keeps the
// record button's picture and press state and reports every touch as "recordControl".
class RecordControlGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Which of the record button's three pictures shows: "startRecordPng" (ready to record),
    // "recordingPng" (recording) or "reRecordPng" (record again).
    Q_PROPERTY(QString recordShows READ recordShows NOTIFY recordShowsChanged)
    // The last press state of the record button: "recordDown" or "recordUp".
    Q_PROPERTY(QString controlState READ controlState NOTIFY controlStateChanged)
    Q_PROPERTY(bool preVisible READ preVisible NOTIFY controlVisibleChanged)
    Q_PROPERTY(bool nextVisible READ nextVisible NOTIFY controlVisibleChanged)
    // Set by the tab: false while there is nothing to record or no microphone to record with.
    Q_PROPERTY(bool recordEnabled READ recordEnabled WRITE setRecordEnabled NOTIFY recordEnabledChanged)
public:
    static inline const QString START_RECORD_PNG = QStringLiteral("startRecordPng");
    static inline const QString RECORDING_PNG = QStringLiteral("recordingPng");
    static inline const QString RE_RECORD_PNG = QStringLiteral("reRecordPng");
    static inline const QString RECORD_DOWN = QStringLiteral("recordDown");
    static inline const QString RECORD_UP = QStringLiteral("recordUp");
    static inline const QString PRE_RECORD = QStringLiteral("preRecord");
    static inline const QString NEXT_RECORD = QStringLiteral("nextRecord");

    explicit RecordControlGroup(QQuickItem *parent = nullptr);

    QString recordShows() const { return m_recordShows; }
    QString controlState() const { return m_controlState; }
    bool preVisible() const { return m_preVisible; }
    bool nextVisible() const { return m_nextVisible; }
    bool recordEnabled() const { return m_recordEnabled; }
    void setRecordEnabled(bool v);

    // The look's touches: the finger down on the record button; lifted from it, or slid off it
    // (both end a recording); a tap on previous or next.
    Q_INVOKABLE void recordPress();
    Q_INVOKABLE void recordRelease();
    Q_INVOKABLE void preTap();
    Q_INVOKABLE void nextTap();

    // Ready to record again: the first picture, no press in progress.
    Q_INVOKABLE void clean();
    // "frist" (previous hidden), "last" (next hidden), "normal" (both shown) or "only" (both
    // hidden: a lesson of one line, or none).
    Q_INVOKABLE void setControlVisible(const QString &which);

signals:
    void recordControl(views::As::CustomEvent *event);
    void recordShowsChanged();
    void controlStateChanged();
    void controlVisibleChanged();
    void recordEnabledChanged();

private:
    void setRecordShows(QString v);
    void setControlState(QString v);
    void send(const QString &what);

    QString m_recordShows = START_RECORD_PNG;
    QString m_controlState = RECORD_UP;
    bool m_preVisible = false;
    bool m_nextVisible = true;
    bool m_recordEnabled = true;
    views::As::CustomEvent *m_event = nullptr;
};
