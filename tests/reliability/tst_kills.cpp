// The app killed (SIGKILL) at random moments, again and again, on the same data: during a random
// walk, while a lesson comes from a slow lesson server, and while a take is being recorded or
// stored. After every kill the next start opens to a working home screen; every lesson on the
// device is either whole (the store says it is finished, and every picture and sound it records is
// on disk with the bytes the server sent) or not yet on the device (and the downloader fetches it
// whole from where it stood); every stored take is the one stored before or the one being stored,
// never a mix.
//
// MURRIN_KILL_SEED replays the kills' choices.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <csignal>

#include "assets.h"
#include "composition.h"
#include "config.h"
#include "download.h"
#include "faultserver.h"
#include "lessonrecords.h"
#include "recordview.h"
#include "settingsstore.h"
#include "soakwalk.h"
#include "testsupport.h"

namespace {

const QString kContent = QStringLiteral(MURRIN_CONTENT_DIR);

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantMap documentOf(const QString &lessonId)
{
    return QJsonDocument::fromJson(
               fileBytes(kContent + QStringLiteral("/murrin/json/") + lessonId + QStringLiteral(".json")))
        .object()
        .value(QLatin1String("content"))
        .toObject()
        .toVariantMap();
}

QString localFile(const QVariant &address)
{
    return QUrl(address.toString()).toLocalFile();
}

} // namespace

class TestKills : public QObject {
    Q_OBJECT

    quint32 m_seed = 0;
    QRandomGenerator m_random;
    quint16 m_port = 0;
    QString m_journal;
    QStringList m_lessonIds;
    QHash<QString, int> m_kills;

    // One run of the probe, killed at a random moment of what it does; what it was doing then.
    QString killedRun(const QString &what, int run, bool duringStartUp = true)
    {
        QProcess probe;
        probe.setProgram(QStringLiteral(KILL_PROBE));
        probe.setArguments(
            {what, QString::number(m_seed + quint32(run)), QString::number(m_port), m_journal});
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start();
        if (!probe.waitForStarted(5000))
            return QStringLiteral("not started");
        QStringList said;
        // Now and then while it starts, before its home screen shows.
        if (duringStartUp && m_random.bounded(8) == 0) {
            QTest::qSleep(int(m_random.bounded(400)));
            ::kill(pid_t(probe.processId()), SIGKILL);
            probe.waitForFinished(5000);
            return QStringLiteral("start-up");
        }
        auto readLines = [&] {
            while (probe.canReadLine())
                said << QString::fromUtf8(probe.readLine()).trimmed();
        };
        auto waitFor = [&](const QString &line, int ms) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                readLines();
                if (said.contains(line))
                    return true;
                if (probe.state() != QProcess::Running)
                    return false;
                probe.waitForReadyRead(20);
            }
            return false;
        };
        const bool home = waitFor(QStringLiteral("home"), 30000);
        QString state;
        if (!home) {
            readLines();
            probe.kill();
            probe.waitForFinished(5000);
            return QStringLiteral("no working home screen: ") + said.join(QStringLiteral(" | "));
        }
        if (what == QLatin1String("walk")) {
            waitFor(QString(), 200 + int(m_random.bounded(1300)));
            state = QStringLiteral("walk");
        } else if (what == QLatin1String("download")) {
            // Killed while a lesson's file is coming, or a moment later (its write, its record).
            if (waitFor(QStringLiteral("in-flight"), 8000)) {
                said.clear();
                waitFor(QString(), int(m_random.bounded(1200)));
                readLines();
                state = said.contains(QStringLiteral("lesson")) ? QStringLiteral("download done")
                                                                : QStringLiteral("mid-download");
            } else {
                state = QStringLiteral("download (none in flight)");
                qInfo().noquote() << "run" << run
                                  << "had no download in flight:" << said.join(QStringLiteral(" | "));
            }
        } else {
            // Killed while the button is held, or as the take is stored.
            if (waitFor(QStringLiteral("take-start"), 30000)) {
                if (m_random.bounded(3) == 0)
                    waitFor(QStringLiteral("take-end"), 2000);
                said.clear();
                waitFor(QString(), int(m_random.bounded(800)));
                readLines();
                const qsizetype start = said.lastIndexOf(QStringLiteral("take-start"));
                const qsizetype end = said.lastIndexOf(QStringLiteral("take-end"));
                state = end < 0 || start > end ? QStringLiteral("mid-take") : QStringLiteral("take stored");
            } else {
                state = QStringLiteral("take (never recorded)");
            }
        }
        ::kill(pid_t(probe.processId()), SIGKILL);
        probe.waitForFinished(5000);
        readLines();
        for (const QString &line : std::as_const(said))
            if (line.startsWith(QLatin1String("qml ")))
                return QStringLiteral("QML said: ") + line;
        return state;
    }

    // Every lesson of the content tree is whole or not on the device; what the store holds of
    // each, in a word.
    void checkLessons(QHash<QString, QString> *states = nullptr)
    {
        SettingsStore *store = SettingsStore::shared();
        const QVariantList hasLoad = store->get(QStringLiteral("hasLoadArray")).toList();
        for (const QString &id : std::as_const(m_lessonIds)) {
            const bool finished = store->isSet(id + QStringLiteral("loadFinish"));
            bool listed = false;
            for (const QVariant &entry : hasLoad)
                listed = listed || entry.toMap().value(QStringLiteral("studyNum")).toString() == id;
            QCOMPARE(listed, finished);
            if (states)
                (*states)[id] = finished                                             ? QStringLiteral("whole")
                                : store->contains(id + QStringLiteral("imageArray")) ? QStringLiteral("part")
                                                                                     : QStringLiteral("none");
            if (!finished)
                continue; // not on the device: the downloader fetches it (checked by resuming)
            const QVariantMap document = documentOf(id);
            const QString classDir = kContent + QStringLiteral("/murrin/") +
                                     document.value(QStringLiteral("classNumber")).toString();
            const DownLoadFromServer::Queue queue =
                DownLoadFromServer::queueOf(document, classDir, DownLoad::getInstance()->studyLanguage);
            const QVariantList pictures = store->get(id + QStringLiteral("imageUrlArray")).toList();
            const QVariantList lines = store->get(id + QStringLiteral("mp3UrlArray")).toList();
            QCOMPARE(pictures.size(), queue.images.size());
            QCOMPARE(lines.size(), queue.images.size());
            for (qsizetype p = 0; p < pictures.size(); ++p) {
                const QString file = localFile(pictures.at(p).toMap().value(lesson::PICTURE));
                QVERIFY2(fileBytes(file) == fileBytes(queue.images.at(p)),
                         qPrintable(QStringLiteral("lesson %1: picture %2 (%3)").arg(id).arg(p).arg(file)));
                const QVariantList want = queue.sounds.at(p).toList();
                const QVariantList have = lines.at(p).toList();
                QCOMPARE(have.size(), want.size());
                for (qsizetype l = 0; l < have.size(); ++l) {
                    const QString sound = localFile(have.at(l).toMap().value(lesson::MP3));
                    QVERIFY2(
                        fileBytes(sound) == fileBytes(want.at(l).toMap().value(lesson::MP3).toString()),
                        qPrintable(
                            QStringLiteral("lesson %1: sound %2.%3 (%4)").arg(id).arg(p).arg(l).arg(sound)));
                }
            }
        }
    }

    // Every stored take is the one journaled last for its key or the one before (the new one not
    // yet stored when the kill came); the journal is written before the store.
    void checkTakes(int *keys)
    {
        QHash<QString, QStringList> journaled;
        const QByteArray text = fileBytes(m_journal);
        const QList<QByteArray> lines = text.split('\n');
        // The last piece is unfinished (or empty): a line ends with its newline.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QList<QByteArray> parts = lines.at(i).split(' ');
            QCOMPARE(parts.size(), 2);
            journaled[QString::fromUtf8(parts.at(0))] << QString::fromUtf8(parts.at(1));
        }
        *keys = 0;
        SettingsStore *store = SettingsStore::shared();
        for (auto it = journaled.cbegin(); it != journaled.cend(); ++it) {
            const QVariantMap take = store->get(it.key()).toMap();
            if (take.isEmpty())
                continue; // the first take of this line was not stored yet
            ++*keys;
            const QByteArray samples = take.value(RecordView::RECORD_BYTE).toByteArray();
            const quint32 times = take.value(RecordView::TIMES).toUInt();
            QVERIFY2(!samples.isEmpty() && samples.size() % 4 == 0 && times > 0, qPrintable(it.key()));
            QCryptographicHash hash(QCryptographicHash::Sha1);
            hash.addData(samples);
            hash.addData(QByteArray::number(times));
            const QString stored = QString::fromLatin1(hash.result().toHex());
            const QStringList &takes = it.value();
            QVERIFY2(takes.mid(std::max<qsizetype>(0, takes.size() - 2)).contains(stored),
                     qPrintable(QStringLiteral("%1: the stored take is neither the last nor the one before "
                                               "(%2 takes journaled; found at %3)")
                                    .arg(it.key())
                                    .arg(takes.size())
                                    .arg(takes.lastIndexOf(stored))));
        }
    }

    void openStore()
    {
        testsupport::reset<DownLoad>();
        testsupport::resetConfig();
        SettingsStore::closeShared();
    }

private slots:
    void initTestCase()
    {
        bool ok = false;
        m_seed = qEnvironmentVariable("MURRIN_KILL_SEED").toUInt(&ok);
        if (!ok)
            m_seed = quint32(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff);
        qInfo("seed %u (MURRIN_KILL_SEED=%u replays these kills)", m_seed, m_seed);
        m_random.seed(m_seed);
        murrin::Composition::prepareApplication();
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();
        m_journal = data + QStringLiteral("/takes.journal");
        QFile::remove(m_journal);
        // A port of our own that every run's lesson server takes again: the stored queue of a
        // lesson names it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        m_port = probe.serverPort();
        probe.close();
        for (const QString &name :
             QDir(kContent + QStringLiteral("/murrin/json")).entryList({QStringLiteral("*.json")}))
            m_lessonIds << name.chopped(5);
        QVERIFY(!m_lessonIds.isEmpty());
    }

    void killedAtRandom()
    {
        // Takes first need a lesson on the device; the rest in turns.
        const QStringList turns{QStringLiteral("download"), QStringLiteral("take"), QStringLiteral("walk"),
                                QStringLiteral("take"), QStringLiteral("download")};
        QHash<QString, QString> lessons;
        for (int run = 0; run < 50; ++run) {
            const QString what = turns.at(run % turns.size());
            const QString state = killedRun(what, run);
            QVERIFY2(!state.startsWith(QLatin1String("no ")) && !state.startsWith(QLatin1String("QML")) &&
                         state != QLatin1String("not started"),
                     qPrintable(QStringLiteral("run %1 (%2): %3").arg(run).arg(what, state)));
            ++m_kills[state];
            openStore();
            checkLessons(&lessons);
            if (QTest::currentTestFailed())
                return;
            int keys = 0;
            checkTakes(&keys);
            if (QTest::currentTestFailed())
                return;
            openStore();
        }
        // The last start opens to the home screen too.
        QCOMPARE(killedRun(QStringLiteral("walk"), 50, false), QStringLiteral("walk"));
        QStringList kills;
        for (auto it = m_kills.cbegin(); it != m_kills.cend(); ++it)
            kills << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        kills.sort();
        qInfo().noquote() << "kills:" << kills.join(QStringLiteral(", "));
        QStringList held;
        for (auto it = lessons.cbegin(); it != lessons.cend(); ++it)
            if (it.value() != QLatin1String("none"))
                held << it.key() + QLatin1Char(' ') + it.value();
        held.sort();
        qInfo().noquote() << "lessons:" << held.join(QStringLiteral(", "));
        int keys = 0;
        checkTakes(&keys);
        qInfo("stored takes: %d keys, %d journaled", keys, int(fileBytes(m_journal).count('\n')));
        QVERIFY(m_kills.value(QStringLiteral("mid-download")) > 0);
        QVERIFY(m_kills.value(QStringLiteral("mid-take")) > 0);
    }

    // Every lesson left part-way is fetched by the downloader from where it stood, whole.
    void partLessonsResume()
    {
        openStore();
        soak::LessonServer server;
        QVERIFY(server.start(kContent, m_seed, m_port, soak::LessonServer::Faults::None));
        testsupport::setContentServer(server.base());
        SettingsStore *store = SettingsStore::shared();
        QStringList resumed;
        for (const QString &id : std::as_const(m_lessonIds)) {
            if (store->isSet(id + QStringLiteral("loadFinish")) ||
                !store->contains(id + QStringLiteral("imageArray")))
                continue;
            Config::self()->setLocalClassStr(documentOf(id).value(QStringLiteral("classNumber")).toString());
            DownLoad *download = DownLoad::getInstance();
            QSignalSpy finished(download, &DownLoadFromServer::loadFinish);
            QSignalSpy failed(download, &DownLoadFromServer::netDisconnect);
            download->startDownLoad(id);
            QVERIFY2(finished.count() == 1 || finished.wait(20000), qPrintable(id));
            QCOMPARE(failed.count(), 0);
            resumed << id;
        }
        qInfo().noquote() << "resumed:" << resumed.join(QStringLiteral(", "));
        checkLessons();
        testsupport::setContentServer(QString());
        openStore();
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestKills test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kills.moc"
