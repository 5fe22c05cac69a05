#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>

#include "downloadhandoff.h"
#include "httprequest.h"
#include "internal/lessonfiles.h"
#include "readylesson.h"

// Brings one lesson onto the device: its document, every sound file, then every picture, asked
// for one after the other, each file recorded in the settings store once it is whole on the disk,
// so that a cut-off download resumes with the first file not recorded and a finished lesson opens
// without the network. Files are written and synced off the UI thread while the next ones come;
// they are recorded in their order, and the store is saved a few times a second and at the end.
// Its listener holds handOff() and gets the lesson with "loadFinish".
class DownLoadFromServer : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double downLoadRate READ downLoadRate NOTIFY loadProgress)
    Q_PROPERTY(bool refused READ refused NOTIFY netDisconnect)
public:
    explicit DownLoadFromServer(QObject *parent = nullptr);
    ~DownLoadFromServer() override;

    // Set by the subclass: the folder inside private storage (ending in "/") and the language
    // being studied.
    QString filePath;
    quint32 studyLanguage = 0;

    // The last "netDisconnect" refused what the server sent as not this lesson's (an id the chart
    // does not have there), rather than the network failing.
    bool refused() const { return m_refused; }
    // Progress of the current download, 0 to 1.
    double downLoadRate() const { return m_downLoadRate; }
    // One record per picture: "picture", "video", and on picture 0 "key".
    QVariantList imageUrlArray() const { return m_imageUrlArray; }
    // Per picture a list of line records: "mp3", "eSub", "cSub".
    QVariantList mp3UrlArray() const { return m_mp3UrlArray; }
    // The two lists with the lesson's class number, as "loadFinish" hands them over.
    ReadyLesson readyLesson() const { return {m_imageUrlArray, m_mp3UrlArray, m_classStr}; }
    // The one listener of the four events above the others.
    DownLoadHandOff *handOff() { return &m_handOff; }

    // Fresh, resumed, or (for a finished lesson) "loadFinish" before returning. The caller
    // sets Config's localClassStr to the lesson's class number first.
    Q_INVOKABLE void startDownLoad(const QString &lessonId);
    // Drops what is in flight and zeroes the counters; what was stored stays.
    Q_INVOKABLE void cleanAll();
    // "next" or "pre": the neighbouring lesson of the current one.
    Q_INVOKABLE void startPlay(const QString &direction);
    // The downloaded lesson after the current one in class order, wrapping to the first.
    Q_INVOKABLE void loopPlayAll();

    // A file of a finished lesson, as its records name it ("mp3" or "picture"), did not play: it
    // is fetched again by the lesson's next startDownLoad, before "loadFinish". The records stay
    // and the lesson still opens offline; a fetch that fails leaves the note for the start after.
    // False, noting nothing, for an address that is not a recorded file of a finished lesson.
    Q_INVOKABLE bool forgetFile(const QString &fileUrl);

    // The user closed the progress pop-up: the download stops (cleanAll) and "closePopUp" goes
    // out to whoever listens for it.
    Q_INVOKABLE void popUpClosed();

    // The content server's base address ("http://host:port/").
    static QString serverBase();
    static constexpr int kTransferTimeoutMs = 30000;
    // A lesson file may take this long in all.
    static constexpr int kTransferDeadlineMs = 120000;
    // A picture or sound: far above the largest real one (about 45 KB), far below a phone's room.
    static constexpr qint64 kMaxFileBytes = lesson::internal::LessonFiles::kMaxFileBytes;
    // The store is saved at most this often while files come (and at once at the end).
    static constexpr int kSaveIntervalMs = 200;
    // Files asked for at once (each on a connection of its own), asked for in queue order.
    static constexpr int kMaxTransfers = lesson::internal::LessonFiles::kMaxTransfers;

    // A lesson id or class number that may reach a path or a key: digits only.
    static bool isPlainNumber(const QString &text);
    // The combined subtitle of one line from its subtitle list.
    static void combineSubtitles(const QVariantList &subtitles, quint32 studyLanguage, QString *studySub,
                                 QString *combined);

    // The readers of what comes from outside, each a pure function of its input.
    // The class-addition document: one entry per class, in document order.
    struct ClassEntry {
        QString key;
        QString video;
    };
    static QList<ClassEntry> readClassAddition(const QString &xml);
    // The server's answer for a lesson: its "content" object when the answer is a JSON object with
    // status "success" and at least one slide; false otherwise.
    static bool readDocument(const QByteArray &text, QVariantMap *content);
    // What a lesson's content asks to fetch from below base: every picture, and per picture the
    // sound of each line in the study language with its subtitles ("mp3", "subTxt", "localSubTxt").
    struct Queue {
        QStringList images;
        QVariantList sounds; // one list per picture, empty for a picture without lines
        quint32 files = 0;
    };
    static Queue queueOf(const QVariantMap &content, const QString &base, quint32 studyLanguage);
    // The id of the next (or previous) lesson as the content names it; empty when it names none
    // (absent, empty or 0). Only a plain number may be fetched.
    static QString neighbourId(const QVariantMap &content, bool next);

signals:
    void startLoad();
    void loadProgress();
    void loadFinish();
    void netDisconnect();
    void downLoadClean();
    // After popUpClosed().
    void closePopUp();

private:
    QString key(const char *word) const { return m_studyName + QLatin1String(word); }
    void lookUpChartSlot();
    void loadClassAddition();
    void requestDocument();
    void onDocument(const QString &text);
    void queueLesson(const QVariantMap &content);
    using LessonFiles = lesson::internal::LessonFiles;
    bool planTransfers(QList<LessonFiles::File> *plan);
    void startTransfers();
    bool rebuildQueue();
    bool startRefetch();
    void onProgress(double files);
    bool onRefused(const platform::HttpRequest::Answer &answer);
    void onKept(const LessonFiles::File &file);
    void recordSound(const QString &relative);
    void recordPicture(const QString &relative);
    void saveSoon();
    void saveNow();
    void complete();
    void setMark(double alpha, bool refresh);
    void setNeighbours();
    QString neighbourOf(const QVariantMap &content, bool next, QString *classStr = nullptr) const;
    void fail();
    void dropSoundQueueEmpties();
    void stopInFlight();

    static constexpr quint32 localLanguage = 2;
    static constexpr quint32 thirdLanguage = 5;

    QString m_studyName;
    QString m_classStr;
    QStringList m_imageArray;
    QVariantList m_mp3Array;
    quint32 m_allLength = 0;
    quint32 m_allDownLoadNum = 0;
    quint32 m_haveDownLoadNum = 0;
    double m_downLoadRate = 0;
    QString m_classAdditionXml;
    QList<ClassEntry> m_classEntries;
    QVariantMap m_assets;
    QVariantList m_imageUrlArray;
    QVariantList m_mp3UrlArray;
    QVariantList m_hasLoadArray;
    bool m_slotFound = false;
    // Fetching again files of a finished lesson that did not play (forgetFile()).
    bool m_refetching = false;
    // Fetching from the stored queue, and whether this start has already rebuilt it.
    bool m_refused = false;
    bool m_resumed = false;
    bool m_rebuilt = false;
    DownLoadHandOff m_handOff{this};

    QTimer m_saveTimer;
    QElapsedTimer m_sinceSave;
    // Bumped by every reset, so late callbacks of an abandoned step do nothing.
    quint64 m_generation = 0;
    // The current lesson's files; last: it waits for its writes before the rest goes.
    LessonFiles m_files;
};
