#pragma once

#include <QByteArray>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "as_customevent.h"
#include "recordcontrolgroup.h"
#include "recordprogressgroup.h"

class CueSound;
class CustomMic;
class ModelSound;
class TakeSound;

// The lesson screen's record tab: the child steps through the lesson's lines, records each and
// compares the take with the model voice. The lesson screen starts it with the lesson's lists
// and releases it when the tab is left. Each line's latest take is kept in the settings store,
// under a key made of the class number and the line's place, with its length.
class RecordView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The lesson's class number ("01" to "26"); stored takes are kept under keys made from it.
    Q_PROPERTY(QString classStr READ classStr WRITE setClassStr NOTIFY classStrChanged)
    // The look's two bars, for the operations the tab calls on them (the look routes their events
    // to recordControl and recordPlayControl, and binds their enabled states to the tab's).
    Q_PROPERTY(
        RecordControlGroup *controlGroup READ controlGroup WRITE setControlGroup NOTIFY controlGroupChanged)
    Q_PROPERTY(RecordProgressGroup *progressGroup READ progressGroup WRITE setProgressGroup NOTIFY
                   progressGroupChanged)
    Q_PROPERTY(bool hasStart READ hasStart NOTIFY hasStartChanged)
    // Pictures of the lesson; the current picture and the current line within it.
    Q_PROPERTY(quint32 allLength READ allLength NOTIFY lineChanged)
    Q_PROPERTY(quint32 progressNum READ progressNum NOTIFY lineChanged)
    Q_PROPERTY(qint32 playDialogueNum READ playDialogueNum NOTIFY lineChanged)
    // "Next" or "Pre": the direction of the last step.
    Q_PROPERTY(QString clickWhat READ clickWhat NOTIFY lineChanged)
    // The current picture (pictureGroup) and the line's text (subLabel).
    Q_PROPERTY(QUrl picture READ picture NOTIFY lineChanged)
    Q_PROPERTY(QString subText READ subText NOTIFY lineChanged)
    // The lesson has at least one line; without one nothing records or plays.
    Q_PROPERTY(bool hasLines READ hasLines NOTIFY lineChanged)
    // The help panel (playOverGroup).
    Q_PROPERTY(bool helpVisible READ helpVisible NOTIFY helpVisibleChanged)
    // The record button is held and the microphone fills the new take.
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    // Ticks of 100 ms of the recording in progress.
    Q_PROPERTY(quint32 recordTimes READ recordTimes NOTIFY recordTimesChanged)
    // The current line's take: its length in tenths of a second (0: none), and the ticks played.
    Q_PROPERTY(quint32 times READ times NOTIFY takeChanged)
    Q_PROPERTY(quint32 progressTimes READ progressTimes NOTIFY progressTimesChanged)
    // No microphone, or its use refused: recording is off and the look says why.
    Q_PROPERTY(bool micBlocked READ micBlocked NOTIFY micChanged)
    // The last take heard no voice and was not kept: the look shows the cue while this is set
    // and the cue's voice asks the child to try again.
    Q_PROPERTY(bool heardNothing READ heardNothing NOTIFY heardNothingChanged)
    // The record button takes a press (a line to record and a microphone to record with, or a
    // recording in progress); the play buttons take a tap (started, with lines, not recording).
    Q_PROPERTY(bool recordEnabled READ recordEnabled NOTIFY controlsChanged)
    Q_PROPERTY(bool playEnabled READ playEnabled NOTIFY controlsChanged)
public:
    static inline const QString NEXT = QStringLiteral("Next");
    static inline const QString PRE = QStringLiteral("Pre");
    // A stored take: a record with these two fields.
    static inline const QString RECORD_BYTE = QStringLiteral("recordByte");
    static inline const QString TIMES = QStringLiteral("times");
    // A take whose loudest sample stays below this (after the recorder's gain) heard no voice:
    // a muted or missing microphone, or a child who said nothing.
    static constexpr float SILENT_PEAK = 0.02f;
    // The cue's voice, and how long the cue stays shown unless the child acts first.
    static inline const QString NO_VOICE_SOUND = QStringLiteral("Asset/Sound/noVoice.mp3");
    static constexpr int NO_VOICE_MS = 4500;

    explicit RecordView(QQuickItem *parent = nullptr);
    ~RecordView() override;

    QString classStr() const { return m_classStr; }
    void setClassStr(const QString &classStr);
    RecordControlGroup *controlGroup() const { return m_controlGroup; }
    void setControlGroup(RecordControlGroup *group);
    RecordProgressGroup *progressGroup() const { return m_progressGroup; }
    void setProgressGroup(RecordProgressGroup *group);

    bool hasStart() const { return m_hasStart; }
    quint32 allLength() const { return m_allLength; }
    quint32 progressNum() const { return m_progressNum; }
    qint32 playDialogueNum() const { return m_playDialogueNum; }
    QString clickWhat() const { return m_clickWhat; }
    QUrl picture() const { return m_picture; }
    QString subText() const { return m_subText; }
    bool hasLines() const { return m_hasLines; }
    bool helpVisible() const { return m_helpVisible; }
    bool recording() const { return m_recording; }
    quint32 recordTimes() const { return m_recordTimes; }
    quint32 times() const { return m_times; }
    quint32 progressTimes() const { return m_progressTimes; }
    bool micBlocked() const;
    bool heardNothing() const { return m_heardNothing; }
    bool recordEnabled() const { return canRecordNow() || m_recording; }
    bool playEnabled() const { return m_hasStart && m_hasLines && !m_recording; }

    // Begins at the lesson's first line.
    Q_INVOKABLE void start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray);
    // Stops and releases what the tab runs (recording, sounds, timers); it can start again.
    Q_INVOKABLE void cleanAll();
    // The back key: closes the tab's topmost panel; false when nothing was open.
    Q_INVOKABLE bool closeTopmost();
    // The message button: shows or hides the help panel.
    Q_INVOKABLE void messageTap();

    // The bars' events.
    Q_INVOKABLE void recordControl(views::As::CustomEvent *event);
    Q_INVOKABLE void recordPlayControl(views::As::CustomEvent *event);

    // The settings key of a take: class number + "recordObj" + picture + line, with "_" between
    // the two indexes once either reaches 10. Empty for a class number that is not a plain number.
    static QString takeKey(const QString &classStr, int picture, int line);
    // What every take key of a class begins with; empty for a class number that is not a plain
    // number.
    static QString takeKeyPrefix(const QString &classStr);
    // The loudest sample of a take (its absolute value); 0 for no samples.
    static float peakOf(const QByteArray &samples);

    // Test views: the current take's samples and the two sounds.
    QByteArray recordByte() const { return m_recordByte; }
    ModelSound *modelSound() const { return m_model; }
    TakeSound *takeSound() const { return m_take; }
    CueSound *cueSound() const { return m_cue; }

signals:
    // The model line's sound could not be loaded or played: its address.
    void modelSoundBroken(const QString &address);
    void classStrChanged();
    void controlGroupChanged();
    void progressGroupChanged();
    void hasStartChanged();
    void lineChanged();
    void helpVisibleChanged();
    void recordingChanged();
    void recordTimesChanged();
    void takeChanged();
    void progressTimesChanged();
    void micChanged();
    void heardNothingChanged();
    void controlsChanged();

private:
    struct Place {
        int picture;
        int line;
    };
    int lineCount(int picture) const;
    QVariantMap lineRecord() const;
    std::optional<Place> firstLine() const;
    std::optional<Place> nextLine() const;
    std::optional<Place> previousLine() const;

    void showLine(Place place);
    void showNoLines();
    void step(const QString &direction);
    void restoreTake();
    void storeTake();
    void setTake(const QByteArray &samples, quint32 times);
    void playModel();
    void playTake();
    void stopAll();
    void startRecording();
    void finishRecording(bool playAfter);
    void endPress(bool playAfter);
    void recordTick();
    void progressTick();
    void applicationStateChanged(Qt::ApplicationState state);
    bool canRecordNow() const;
    void updateControls();
    void setHelpVisible(bool visible);
    void setRecording(bool on);
    void setRecordTimes(quint32 ticks);
    void setProgressTimes(quint32 ticks);
    void setHeardNothing(bool on);
    void answerSilence();

    QString m_classStr;
    QPointer<RecordControlGroup> m_controlGroup;
    QPointer<RecordProgressGroup> m_progressGroup;

    QVariantList m_pictureArray;
    QVariantList m_mp3Array;
    quint32 m_allLength = 0;
    quint32 m_progressNum = 0;
    qint32 m_playDialogueNum = 0;
    QString m_clickWhat = NEXT;
    QUrl m_picture;
    QString m_subText;
    bool m_hasLines = false;
    bool m_hasStart = false;
    bool m_helpVisible = false;

    // The live take of the current line, and the buffer a recording fills until it is kept.
    QByteArray m_recordByte;
    quint32 m_times = 0;
    QByteArray m_scratch;
    quint32 m_recordTimes = 0;
    bool m_recording = false;
    // Whether the release that ends the recording in progress plays the new take.
    bool m_releasePlays = true;
    quint32 m_progressTimes = 0;
    bool m_heardNothing = false;

    QPointer<CustomMic> m_recorder;
    ModelSound *m_model;
    TakeSound *m_take;
    CueSound *m_cue;
    QTimer m_recordTimer;
    QTimer m_heardNothingTimer;
    QTimer m_progressTimer;
};
