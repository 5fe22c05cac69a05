#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The two play buttons of the record tab, the model voice's and the take's, each with its bar.
// A tap turns a button's picture first and then reports "recordPlayControl"; a full bar is half
// the group's width.
class RecordProgressGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Active: the button's sound plays (tap to stop); idle: tap to play.
    Q_PROPERTY(bool musicActive READ musicActive NOTIFY buttonsChanged)
    Q_PROPERTY(bool recordActive READ recordActive NOTIFY buttonsChanged)
    Q_PROPERTY(QString musicPlayImg READ musicPlayImg NOTIFY buttonsChanged)
    Q_PROPERTY(QString recordPlayImg READ recordPlayImg NOTIFY buttonsChanged)
    // The take's button and bar, shown and hidden together.
    Q_PROPERTY(bool recordVisible READ recordVisible NOTIFY recordVisibleChanged)
    // Fractions played, 0 to 1, of the model voice and of the take.
    Q_PROPERTY(double playNum READ playNum WRITE setPlayNum NOTIFY playNumChanged)
    Q_PROPERTY(double recordNum READ recordNum WRITE setRecordNum NOTIFY recordNumChanged)
    Q_PROPERTY(double playLength READ playLength NOTIFY playNumChanged)
    Q_PROPERTY(double recordLength READ recordLength NOTIFY recordNumChanged)
    // Set by the tab: false while recording, before the tab starts, and for a lesson without lines.
    Q_PROPERTY(bool playEnabled READ playEnabled WRITE setPlayEnabled NOTIFY playEnabledChanged)
public:
    static inline const QString PLAY_IMG = QStringLiteral("Asset/RecordAsset/musicPlay.png");
    static inline const QString STOP_IMG = QStringLiteral("Asset/RecordAsset/musicStop.png");
    static inline const QString MUSIC_PLAY = QStringLiteral("musicPlay");
    static inline const QString MUSIC_STOP = QStringLiteral("musicStop");
    static inline const QString RECORD_PLAY = QStringLiteral("recordPlay");
    static inline const QString RECORD_STOP = QStringLiteral("recordStop");

    explicit RecordProgressGroup(QQuickItem *parent = nullptr);

    bool musicActive() const { return m_musicActive; }
    bool recordActive() const { return m_recordActive; }
    QString musicPlayImg() const { return m_musicActive ? STOP_IMG : PLAY_IMG; }
    QString recordPlayImg() const { return m_recordActive ? STOP_IMG : PLAY_IMG; }
    bool recordVisible() const { return m_recordVisible; }
    double playNum() const { return m_playNum; }
    void setPlayNum(double v);
    double recordNum() const { return m_recordNum; }
    void setRecordNum(double v);
    double playLength() const { return m_playNum * width() * 0.5; }
    double recordLength() const { return m_recordNum * width() * 0.5; }
    bool playEnabled() const { return m_playEnabled; }
    void setPlayEnabled(bool v);

    // The look's touches on the two buttons.
    Q_INVOKABLE void musicPress();
    Q_INVOKABLE void recordPress();

    // "recordStart", "recordPlayOver", "musicPlayOver": both idle; "recordOver": the take's active.
    Q_INVOKABLE void changeBtnState(const QString &state);
    // The take's button and bar hidden, the model's button active, the take's idle, both bars empty.
    Q_INVOKABLE void cleanAll();
    Q_INVOKABLE void setRecordVisiable(bool visible);
    // After a line change: the model voice plays, the take waits.
    void setButtons(bool musicActive, bool recordActive);

signals:
    void recordPlayControl(views::As::CustomEvent *event);
    void buttonsChanged();
    void recordVisibleChanged();
    void playNumChanged();
    void recordNumChanged();
    void playEnabledChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void send(const QString &what);

    bool m_musicActive = true;
    bool m_recordActive = false;
    bool m_recordVisible = false;
    double m_playNum = 0;
    double m_recordNum = 0;
    bool m_playEnabled = true;
    views::As::CustomEvent *m_event = nullptr;
};
