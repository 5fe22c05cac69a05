// The lesson downloader against a fault-injecting server of the test's own: fresh, resumed and
// finished paths, what is stored at every step, and every way the network can fail.
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include "lessonfixture.h"
#include "residentmemory.h"
#include "testsupport.h"

using fixture::Lesson;
using Fault = FaultServer::Fault;

namespace {
// Store key of the chart's rows. init() registers the live chart under it, and tests read it back
// to compare the saved marks with those the chart shows.
const QString kChartKey = QStringLiteral("pngArray1.0.0");

// Asks for the shared store on each call instead of keeping a pointer. Tests call closeShared() to
// imitate a new run, and the next store() then reads what was really saved.
SettingsStore *store()
{
    return SettingsStore::shared();
}

// File name behind a stored file URL: one that ends in "599/mp30_2" gives "mp30_2".
QString localName(const QVariant &url)
{
    return QFileInfo(QUrl(url.toString()).toLocalFile()).fileName();
}

// Every event the downloader announces, in order.
struct Events {
    // One handler serves five signals, with the name bound to it as it is connected. The rate is
    // read inside the loadProgress signal, so rates holds one entry per loadProgress in log, in
    // the same order.
    explicit Events(DownLoad *d)
    {
        for (auto [signal, name] : {std::pair{&DownLoad::startLoad, "startLoad"},
                                    {&DownLoad::loadProgress, "loadProgress"},
                                    {&DownLoad::loadFinish, "loadFinish"},
                                    {&DownLoad::netDisconnect, "netDisconnect"},
                                    {&DownLoad::downLoadClean, "downLoadClean"}})
            connections << QObject::connect(d, signal, [this, name = QString::fromLatin1(name), d] {
                log << name;
                if (name == QLatin1String("loadProgress"))
                    rates << d->downLoadRate();
            });
    }
    ~Events()
    {
        // The handlers write into this object, while the downloader lives on after a test's local
        // Events is gone. Without disconnecting, the next signal would write to a destroyed
        // object.
        for (const auto &c : connections)
            QObject::disconnect(c);
    }
    int count(const QString &name) const { return int(log.count(name)); }
    QStringList log;
    QList<double> rates;
    QList<QMetaObject::Connection> connections;
};
} // namespace

// Qt Test runs the private slots as tests, calling init() before and cleanup() after each data
// row, and takes the rows from the slot of the same name ending in _data. The tests share one
// server and the single DownLoad instance, so whatever a test changes on them has to be undone in
// init() or cleanup().
class TestLessonDownload : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sixFilesInOrder_data();
    void sixFilesInOrder();
    void resultListsAndStoredState();
    void finishedLessonOpensWithoutNetwork();
    void forgottenFileFetchedAgainNextStart();
    void forgetFileTakesOnlyRecordedFiles();
    void documentFailureStoresNothing_data();
    void documentFailureStoresNothing();
    void fileFailureResumesAtThatFile_data();
    void fileFailureResumesAtThatFile();
    void refusedAnswerKeepsNothing_data();
    void refusedAnswerKeepsNothing();
    void redirectOnTheServerIsFollowed();
    void staleQueueRebuiltFromTheDocument_data();
    void staleQueueRebuiltFromTheDocument();
    void progressAndMarks();
    void unknownSizeCountsFiles();
    void cleanAllDropsTransferKeepsFiles();
    void lessonIdsMustBePlainNumbers_data();
    void lessonIdsMustBePlainNumbers();
    void neighbourNotTheChartsIsRefused_data();
    void neighbourNotTheChartsIsRefused();
    void pictureWithoutLines();
    void neighboursComeFromTheChart_data();
    void neighboursComeFromTheChart();
    void loopPlayAllWraps_data();
    void loopPlayAllWraps();
    void subtitleCombination_data();
    void subtitleCombination();
    void downloadedListStaysSorted();
    void killedProcessNeverRecordsHalfFile();
    void oneListenerAtATime();
    void qmlSingleton();

    void httpNetEncodesAndGets();
    void httpNetCallsBackOnlyLatest();
    void httpNetTimesOut();
    void httpNetErrorStatusFails();

private:
    // These helpers stand outside the slots section, as Qt Test would otherwise run those without
    // parameters as tests.
    void download(const Lesson &lesson, Events *events = nullptr);
    void expectFilesIdentical(const Lesson &lesson);
    void seedFinished(int id, const QString &classStr, const QVariant &next, const QVariant &previous);
    // Folder of one lesson's files on the device. Tests list it to compare what is on disk with
    // what the store has recorded.
    QString lessonDir(int id) const
    {
        return platform::PrivateStorage::path(QStringLiteral("Murrin/%1").arg(id));
    }

    FaultServer m_server;
    // Owned by the test: created in init() and deleted in cleanup(). m_down is the downloader's
    // own single instance and is not deleted here.
    ChartList *m_chart = nullptr;
    DownLoad *m_down = nullptr;
};

// Runs once before the first test and checks what the others build on. Study language 1 matters
// because the fixture lists the language 2 sound first, so a downloader that just took the first
// sound would ask for the wrong files.
void TestLessonDownload::initTestCase()
{
    QVERIFY(m_server.listen());
    m_down = DownLoad::getInstance();
    QCOMPARE(m_down->filePath, QStringLiteral("Murrin/"));
    QCOMPARE(m_down->studyLanguage, 1u);
    QVERIFY(!fixture::classEntries().isEmpty());
}

// Brings server, settings, storage and chart back to a known start. The order counts: a transfer
// still running is stopped first, the store is closed before private storage is deleted, and the
// new chart is registered with the store opened after that.
void TestLessonDownload::init()
{
    m_down->cleanAll();
    testsupport::setContentServer(m_server.base());
    // Tests shorten these timeouts or narrow the window; putting them back to 0 keeps such a value
    // from reaching the next test.
    testsupport::setTransferTimeout(0);
    testsupport::setDocumentTimeout(0);
    testsupport::setTransferWindow(0);
    m_server.clearFaults();
    m_server.resetCounts();
    testsupport::resetConfig();
    SettingsStore::closeShared();
    QDir(platform::PrivateStorage::root()).removeRecursively();
    m_chart = new ChartList(fixture::chartRows());
    Config::self()->setAc(m_chart);
    // The chart object itself is registered, not a copy of its rows. Marks set on the chart later
    // therefore turn up in the saved file, which resultListsAndStoredState() and
    // progressAndMarks() rely on.
    store()->setLive(kChartKey, m_chart);
    store()->save();
}

// Config and the store both refer to the chart, so they let go of it before it is deleted.
void TestLessonDownload::cleanup()
{
    m_down->cleanAll();
    Config::self()->setAc(nullptr);
    SettingsStore::closeShared();
    delete m_chart;
    m_chart = nullptr;
}

// Starts a lesson and expects it to finish. Both outcomes are watched, so a failure ends the wait
// at once instead of after the full ten seconds. The class goes into Config before the start,
// because startDownLoad() is given just the lesson id. A failed check returns from this helper
// alone; the calling test goes on.
void TestLessonDownload::download(const Lesson &lesson, Events *events)
{
    QSignalSpy finished(m_down, &DownLoad::loadFinish);
    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    Config::self()->setLocalClassStr(lesson.classStr);
    m_down->startDownLoad(QString::number(lesson.id));
    // A finished lesson signals inside startDownLoad(), before this line is reached. waitAny()
    // looks at what the spies already hold, whereas QSignalSpy::wait() would wait for one more
    // signal and time out.
    QVERIFY(fixture::waitAny({&finished, &failed}));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(finished.count(), 1);
    if (events)
        QCOMPARE(events->count(QStringLiteral("netDisconnect")), 0);
}

// Follows the URLs in the downloader's own lists and compares the bytes behind them with what the
// server holds now. A test that has replaced a file on the server must put the right bytes back
// under the lesson's path before calling this.
void TestLessonDownload::expectFilesIdentical(const Lesson &lesson)
{
    const QVariantList images = m_down->imageUrlArray();
    const QVariantList sounds = m_down->mp3UrlArray();
    QCOMPARE(images.size(), lesson.lines.size());
    QCOMPARE(sounds.size(), lesson.lines.size());
    for (int p = 0; p < lesson.lines.size(); ++p) {
        // readUrl() gives an empty array for a file that cannot be opened. The generated bodies
        // have at least fileSize bytes, so a missing picture fails here too.
        QCOMPARE(fixture::readUrl(images.at(p).toMap().value("picture")),
                 m_server.file(lesson.picturePath(p)));
        const QVariantList lines = sounds.at(p).toList();
        QCOMPARE(lines.size(), lesson.lines.at(p));
        for (int l = 0; l < lines.size(); ++l)
            QCOMPARE(fixture::readUrl(lines.at(l).toMap().value("mp3")),
                     m_server.file(lesson.soundPath(p, l)));
    }
}

void TestLessonDownload::sixFilesInOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("one at a time") << 1;
    // Sets no width of its own; the test reads the width in force from transferWindow().
    QTest::newRow("side by side") << 0;
}

// Two pictures of two lines make four sounds and two pictures, six files. The document is asked
// for before them, so the log has seven entries and mid(1) leaves the files.
void TestLessonDownload::sixFilesInOrder()
{
    QFETCH(int, window);
    testsupport::setTransferWindow(window);
    Lesson lesson; // two pictures of two lines each
    lesson.serve(m_server);
    Events events(m_down);
    download(lesson, &events);

    QCOMPARE(lesson.order().size(), 6);
    QCOMPARE(m_server.log().first(), lesson.documentPath());
    // With one request at a time the order has to match exactly. Side by side, askedInOrder()
    // accepts a file less than one window away from its place: with a window of 3, the file with
    // place 4 may be asked for at 2 to 6.
    if (window == 1)
        QCOMPARE(m_server.log().mid(1), lesson.order());
    // Here lesson:: names the namespace although a local variable is also called lesson, because
    // the lookup of a name before :: passes over variables.
    const QString asked =
        fixture::askedInOrder(m_server.log().mid(1), lesson.order(), lesson::overrides::transferWindow());
    QVERIFY2(asked.isEmpty(), qPrintable(asked));

    const QVariantList sounds = m_down->mp3UrlArray();
    // The stored name carries the picture's index and then the lines counted down to 1. Of two
    // lines the first becomes mp30_2 and the second mp30_1; of three lines the first would be
    // mp30_3.
    QCOMPARE(localName(sounds.at(0).toList().at(0).toMap().value("mp3")), QStringLiteral("mp30_2"));
    QCOMPARE(localName(sounds.at(0).toList().at(1).toMap().value("mp3")), QStringLiteral("mp30_1"));
    QCOMPARE(localName(sounds.at(1).toList().at(0).toMap().value("mp3")), QStringLiteral("mp31_2"));
    QCOMPARE(localName(sounds.at(1).toList().at(1).toMap().value("mp3")), QStringLiteral("mp31_1"));
    QCOMPARE(localName(m_down->imageUrlArray().at(0).toMap().value("picture")), QStringLiteral("image0"));
    QCOMPARE(localName(m_down->imageUrlArray().at(1).toMap().value("picture")), QStringLiteral("image1"));
    // The whole folder is compared, so a leftover under another name fails as well. Sorting by
    // name keeps the file system's own order out of the result.
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files, QDir::Name),
             (QStringList{"image0", "image1", "mp30_1", "mp30_2", "mp31_1", "mp31_2"}));
    expectFilesIdentical(lesson);

    QCOMPARE(events.log.first(), QStringLiteral("startLoad"));
    QCOMPARE(events.log.last(), QStringLiteral("loadFinish"));
    QCOMPARE(events.count("startLoad"), 1);
    // A lower bound of one report per file; how many more come depends on how the bodies arrive.
    QVERIFY(events.count("loadProgress") >= 6);
}

// Follows one lesson through everything it leaves behind: the downloader's lists, the click
// position and neighbour flags in Config, the mark on the chart, and then the same facts read from
// a reopened store.
void TestLessonDownload::resultListsAndStoredState()
{
    Lesson lesson;
    lesson.id = 601;
    lesson.classStr = "03";
    lesson.lines = {3, 1};
    // Text instead of a number, but still the chart's own neighbour of 601, so the lesson has to
    // be accepted.
    lesson.previous = "600";
    lesson.serve(m_server);
    // The chart's rows hold 1, 3, 1, 2 and more cells, so cell 1 is in row 0 and cells 2 to 4 are
    // in row 1. Lesson 601 is 598 + 3, which makes it row 1, slot "second".
    const auto [row, slot] = fixture::slotOf(601);
    QSignalSpy redraw(m_chart->model(), &QAbstractItemModel::dataChanged);
    download(lesson);

    // Class 03 takes the third entry of the class document, index 2.
    const fixture::ClassEntry entry = fixture::classEntries().value(2);
    const QVariantList images = m_down->imageUrlArray();
    QCOMPARE(images.at(0).toMap().value("video").toString(), entry.video);
    QCOMPARE(images.at(0).toMap().value("key").toString(), entry.key);
    // The video is repeated on the second picture, while the key stands on the first picture
    // alone.
    QCOMPARE(images.at(1).toMap().value("video").toString(), entry.video);
    QVERIFY(!images.at(1).toMap().contains("key"));
    QVERIFY(!entry.key.isEmpty());
    const QVariantList lines = m_down->mp3UrlArray().at(0).toList();
    for (int l = 0; l < 3; ++l) {
        QCOMPARE(lines.at(l).toMap().value("eSub").toString(), lesson.eSub(0, l));
        QCOMPARE(lines.at(l).toMap().value("cSub").toString(), lesson.cSub(0, l));
    }
    QCOMPARE(localName(lines.at(0).toMap().value("mp3")), QStringLiteral("mp30_3"));

    QCOMPARE(Config::self()->clickItemIndex(), quint32(row));
    QCOMPARE(Config::self()->clickItemName(), slot);
    QVERIFY(Config::self()->hasNext());
    QVERIFY(Config::self()->hasPre());
    QCOMPARE(m_chart->row(row).value(slot + "Alpha").toDouble(), 1.0);
    // The model has to announce the change, or a view on it would go on showing the old mark. The
    // last announcement must be for this lesson's row.
    QVERIFY(!redraw.isEmpty());
    QCOMPARE(redraw.last().at(0).value<QModelIndex>().row(), row);

    // What a new run finds in the store.
    SettingsStore::closeShared();
    QCOMPARE(store()->get("601loadFinish").toString(), QStringLiteral("finish"));
    QCOMPARE(store()->get("601assets").toMap().value("title").toString(), QStringLiteral("Lesson 601"));
    QCOMPARE(
        store()->get("601assets").toMap().value("slides").toList().at(0).toMap().value("extra").toString(),
        QStringLiteral("kept"));
    // Three and one sounds plus two pictures make 6 files, whereas allLength counts the pictures,
    // 2.
    QCOMPARE(store()->get("601haveDownLoadNum").toLongLong(), 6);
    QCOMPARE(store()->get("601allDownLoadNum").toLongLong(), 6);
    QCOMPARE(store()->get("601allLength").toLongLong(), 2);
    // imageArray and mp3Array hold what is still to be fetched, so they are empty at the end. The
    // lists with Url in their names hold the results.
    QVERIFY(store()->get("601imageArray").toList().isEmpty());
    QVERIFY(store()->get("601mp3Array").toList().isEmpty());
    QCOMPARE(store()->get("601imageUrlArray").toList(), images);
    QCOMPARE(store()->get("601mp3UrlArray").toList(), m_down->mp3UrlArray());
    QCOMPARE(store()->get("hasLoadArray").toList(),
             (QVariantList{QVariantMap{{"id", "03"}, {"studyNum", "601"}}}));
    QVERIFY(store()->get("classAdditionXml").toString().contains("stuClass"));
    QCOMPARE(store()->get(kChartKey).toList().at(row).toMap().value(slot + "Alpha").toDouble(), 1.0);
}

// A lesson recorded as finished has to open from the store alone, and before startDownLoad()
// returns. The lists saved from the first download are compared with those given after the store
// was closed and Config reset.
void TestLessonDownload::finishedLessonOpensWithoutNetwork()
{
    Lesson lesson;
    // An optional holding a null QVariant makes the document name no next lesson, unlike an unset
    // one, for which the fixture would fill in 600. A previous id of 0 also counts as none.
    lesson.next = QVariant();
    lesson.previous = 0;
    lesson.serve(m_server);
    download(lesson);
    const QVariantList images = m_down->imageUrlArray();
    const QVariantList sounds = m_down->mp3UrlArray();

    // A new run, and no server to be reached.
    SettingsStore::closeShared();
    testsupport::resetConfig();
    // Set to true beforehand, so that the checks below show the stored lesson clearing them and
    // not just a default value.
    Config::self()->setHasNext(true);
    Config::self()->setHasPre(true);
    testsupport::setContentServer(QStringLiteral("http://127.0.0.1:9/"));
    const int requests = m_server.totalRequests();
    Events events(m_down);
    bool finishedInside = false;
    bool returned = false;
    QObject scope; // connections end with it, whatever a check does
    // True only if the signal comes while startDownLoad() is still running, as returned is set
    // right after that call.
    connect(m_down, &DownLoad::loadFinish, &scope, [&] { finishedInside = !returned; });
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    returned = true;
    QVERIFY(finishedInside);
    QCOMPARE(events.log, QStringList{"loadFinish"});
    QCOMPARE(m_down->imageUrlArray(), images);
    QCOMPARE(m_down->mp3UrlArray(), sounds);
    QVERIFY(!Config::self()->hasNext());
    QVERIFY(!Config::self()->hasPre());
    // Gives a second, late event or a request time to show up before the log and the request count
    // are compared again.
    QTest::qWait(50);
    QCOMPARE(events.log, QStringList{"loadFinish"});
    QCOMPARE(m_server.totalRequests(), requests);
    expectFilesIdentical(lesson);
}

// Takes a damaged file through three starts. forgetFile() notes it for fetching again; a start
// that cannot reach the server keeps the note and still opens the lesson; the next one with the
// server fetches the noted files and drops the note.
void TestLessonDownload::forgottenFileFetchedAgainNextStart()
{
    Lesson lesson;
    lesson.serve(m_server);
    download(lesson);
    const QVariantList images = m_down->imageUrlArray();
    const QVariantList sounds = m_down->mp3UrlArray();
    const QString soundUrl = sounds.at(1).toList().at(0).toMap().value("mp3").toString();
    const QString pictureUrl = images.at(0).toMap().value("picture").toString();
    // The player found these two broken.
    for (const QString &url : {soundUrl, pictureUrl}) {
        // Writing over the files on disk makes the final comparison meaningful: it passes only if
        // both were really fetched again and replaced.
        QFile broken(QUrl(url).toLocalFile());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<html>broken</html>");
    }
    QVERIFY(m_down->forgetFile(soundUrl));
    QVERIFY(m_down->forgetFile(pictureUrl));
    QVERIFY(m_down->forgetFile(pictureUrl)); // noted once

    // The next start without the server: the lesson opens as it is, the note stays.
    SettingsStore::closeShared();
    testsupport::setContentServer(QStringLiteral("http://127.0.0.1:9/"));
    {
        // download() insists on loadFinish without netDisconnect, so a failed attempt to renew a
        // file must not be reported as a failed lesson. Only the lists are compared here, since
        // the two files are still broken.
        Events events(m_down);
        download(lesson, &events);
        QCOMPARE(m_down->imageUrlArray(), images);
        QCOMPARE(m_down->mp3UrlArray(), sounds);
        QVERIFY(store()->isSet("599loadFinish"));
    }

    // The start after, with the server: the two files, and only they, come again.
    SettingsStore::closeShared();
    testsupport::setContentServer(m_server.base());
    m_server.resetCounts();
    Events events(m_down);
    download(lesson, &events);
    QCOMPARE(events.log.first(), QStringLiteral("startLoad"));
    QCOMPARE(events.log.last(), QStringLiteral("loadFinish"));
    QStringList asked = m_server.log();
    // The two requests may reach the server in either order. Once sorted, the picture comes first
    // because "image" precedes "sound". The document is not in the list, so it must not be asked
    // for again.
    asked.sort();
    QCOMPARE(asked, (QStringList{lesson.picturePath(0), lesson.soundPath(1, 0)}));
    QCOMPARE(m_down->imageUrlArray(), images);
    QCOMPARE(m_down->mp3UrlArray(), sounds);
    expectFilesIdentical(lesson);
    QCOMPARE(m_chart->row(0).value("fristAlpha").toDouble(), 1.0);

    // Noted no more: the start after that asks for nothing.
    SettingsStore::closeShared();
    m_server.resetCounts();
    Events quiet(m_down);
    download(lesson, &quiet);
    QCOMPARE(quiet.log, QStringList{"loadFinish"});
    QCOMPARE(m_server.totalRequests(), 0);
}

// forgetFile() may accept only a URL recorded for a finished lesson. Everything else has to return
// false and leave the store and the lesson's folder as they were.
void TestLessonDownload::forgetFileTakesOnlyRecordedFiles()
{
    Lesson lesson;
    lesson.serve(m_server);
    download(lesson);
    const QString soundUrl = m_down->mp3UrlArray().at(0).toList().at(0).toMap().value("mp3").toString();
    const QString folder = QUrl::fromLocalFile(lessonDir(599)).toString();
    // In turn: a path outside the storage, the lesson's folder itself, a path going up and back, a
    // name that was not recorded, an empty text, no URL at all, a recorded name moved to another
    // lesson's folder, and a recorded path with the wrong scheme.
    for (const QString &url :
         {QStringLiteral("file:///etc/passwd"), folder, folder + "/../599/mp3x", folder + "/mp3_9_9",
          QString(), QStringLiteral("not a url"), QString(soundUrl).replace("/599/", "/600/"),
          QString(soundUrl).replace("file://", "http://127.0.0.1")})
        QVERIFY2(!m_down->forgetFile(url), qPrintable(url));
    // A refused URL must not leave a note behind, or the next start would fetch something for it.
    QVERIFY(!store()->contains("599refetch"));
    const QStringList before = QDir(lessonDir(599)).entryList(QDir::Files);

    // A lesson still coming has nothing to forget yet.
    Lesson other;
    other.id = 600;
    other.classStr = "02";
    other.serve(m_server);
    // The last file of lesson 600 fails, so its sounds are already recorded while the lesson is
    // unfinished. That gives a genuine recorded URL, which must still be refused.
    m_server.setFault(other.picturePath(1), {Fault::Status404});
    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    Config::self()->setLocalClassStr(other.classStr);
    m_down->startDownLoad("600");
    QVERIFY(failed.wait());
    const QVariantList partial = store()->get("600mp3UrlArray").toList();
    QVERIFY(!partial.isEmpty());
    QVERIFY(!m_down->forgetFile(partial.at(0).toList().at(0).toMap().value("mp3").toString()));
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files), before);
}

// The first five rows make the request itself fail. The others deliver a complete answer that is
// no usable lesson: not JSON, an array instead of an object, a status other than success, no
// content, or an empty list of slides.
void TestLessonDownload::documentFailureStoresNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    const QByteArray none;
    QTest::newRow("404") << int(Fault::Status404) << none;
    QTest::newRow("500") << int(Fault::Status500) << none;
    QTest::newRow("not http") << int(Fault::Garbage) << none;
    QTest::newRow("cut") << int(Fault::CutAfter) << none;
    QTest::newRow("stall") << int(Fault::StallAfter) << none;
    QTest::newRow("not json") << int(Fault::None) << QByteArray("<html>maintenance</html>");
    QTest::newRow("json array") << int(Fault::None) << QByteArray("[1,2]");
    QTest::newRow("status fail") << int(Fault::None)
                                 << QByteArray(R"({"status":"fail","content":{"slides":[]}})");
    QTest::newRow("no content") << int(Fault::None) << QByteArray(R"({"status":"success"})");
    QTest::newRow("no slides") << int(Fault::None)
                               << QByteArray(R"({"status":"success","content":{"slides":[]}})");
}

// Whatever is wrong with the document, the start has to end in one failure, with no keys and no
// folder left for the lesson, so that the next start begins anew.
void TestLessonDownload::documentFailureStoresNothing()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    Lesson lesson;
    lesson.serve(m_server);
    // Lets the stalled row fail after 300 ms, well within the wait below.
    testsupport::setDocumentTimeout(300);
    if (kind != Fault::None)
        m_server.setFault(lesson.documentPath(), Fault{Fault::Kind(kind), 20});
    else
        m_server.setFile(lesson.documentPath(), body);

    Events events(m_down);
    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QVERIFY(fixture::waitAny({&failed}));
    // Leaves time for a further event, which would then break the exact comparison of the log.
    QTest::qWait(20);
    QCOMPARE(events.log, (QStringList{"startLoad", "downLoadClean", "netDisconnect"}));
    // Only the document was asked for (the network stack may resend it on a broken connection).
    QVERIFY(m_server.totalRequests() >= 1);
    QCOMPARE(m_server.requests(lesson.documentPath()), m_server.totalRequests());
    for (const char *word : {"assets", "imageArray", "mp3Array", "allLength", "allDownLoadNum",
                             "haveDownLoadNum", "loadFinish", "imageUrlArray", "mp3UrlArray"})
        QVERIFY2(!store()->contains(QStringLiteral("599") + QLatin1String(word)), word);
    QVERIFY(!QDir(lessonDir(599)).exists());

    // The next start is a fresh one: the document is asked for again.
    m_server.clearFaults();
    m_server.setFile(lesson.documentPath(), lesson.document());
    m_server.resetCounts();
    download(lesson);
    QCOMPARE(m_server.log().first(), lesson.documentPath());
    // The document and the six files.
    QCOMPARE(m_server.totalRequests(), 7);
    expectFilesIdentical(lesson);
}

// Five kinds of failure at four places make twenty rows. Files 0 to 3 are sounds and 4 and 5 are
// pictures, so k covers the first sound, one in the middle, the first picture and the last.
void TestLessonDownload::fileFailureResumesAtThatFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("k");
    const std::pair<Fault::Kind, const char *> kinds[] = {{Fault::CutAfter, "cut"},
                                                          {Fault::Status404, "404"},
                                                          {Fault::Status500, "500"},
                                                          {Fault::StallAfter, "stall"},
                                                          {Fault::Garbage, "not http"}};
    for (auto [kind, name] : kinds)
        for (int k : {0, 2, 4, 5})
            QTest::addRow("%s after %d of 6", name, k) << int(kind) << k;
}

// Breaks file k, checks what is left in the store and on disk, then starts again on a healthy
// server. Files after k may already be on their way side by side, yet just the first k may be
// recorded or kept, because the resume goes on from that count.
void TestLessonDownload::fileFailureResumesAtThatFile()
{
    QFETCH(int, kind);
    QFETCH(int, k);
    Lesson lesson;
    lesson.serve(m_server);
    const QStringList order = lesson.order();
    const int n = int(order.size());
    testsupport::setTransferTimeout(300);
    m_server.setFault(order.at(k), Fault{Fault::Kind(kind), 1000});

    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    QSignalSpy finished(m_down, &DownLoad::loadFinish);
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QVERIFY(fixture::waitAny({&failed, &finished}));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(finished.count(), 0);

    // What a new run finds: the first k files, recorded and whole; nothing of the failed one.
    SettingsStore::closeShared();
    QCOMPARE(store()->get("599haveDownLoadNum").toLongLong(), qint64(k));
    QVERIFY(!store()->contains("599loadFinish"));
    int recorded = 0;
    for (const QVariant &lines : store()->get("599mp3UrlArray").toList())
        recorded += int(lines.toList().size());
    // A picture's entry can exist before its file does, so it counts as recorded only once it has
    // a "picture" value.
    for (const QVariant &picture : store()->get("599imageUrlArray").toList())
        recorded += picture.toMap().contains("picture") ? 1 : 0;
    QCOMPARE(recorded, k);
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files).size(), k);
    // Files have other names on the device than on the server, so each one is looked up by its
    // content. A half-written file would match none of the served bodies.
    const QList<QByteArray> bodies = [&] {
        QList<QByteArray> out;
        for (const QString &path : order)
            out << m_server.file(path);
        return out;
    }();
    for (const QString &name : QDir(lessonDir(599)).entryList(QDir::Files)) {
        QFile f(lessonDir(599) + "/" + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(bodies.contains(f.readAll()), qPrintable(name));
    }

    // The resume starts with file k + 1 at rate k / n and asks for none of the first k again.
    fixture::settle(m_server);
    m_server.clearFaults();
    // Reset only after settle(): requests sent before the failure could otherwise arrive late and
    // be logged as part of the resume.
    m_server.resetCounts();
    Events events(m_down);
    download(lesson, &events);
    QCOMPARE(events.log.first(), QStringLiteral("startLoad"));
    const QString asked =
        fixture::askedInOrder(m_server.log(), order.mid(k), lesson::overrides::transferWindow());
    QVERIFY2(asked.isEmpty(), qPrintable(asked));
    QVERIFY(!events.rates.isEmpty());
    // With k = 4 of 6 the first reported rate must lie between 0.667 and 0.833: the finished files
    // count from the start, and at most one more has been added. The 1e-9 absorbs rounding.
    QVERIFY(events.rates.first() >= double(k) / n - 1e-9);
    QVERIFY(events.rates.first() <= double(k + 1) / n + 1e-9);
    expectFilesIdentical(lesson);
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files).size(), n);
}

// Eight unusable answers, each given for the document, a sound and a picture, which makes 24 rows.
void TestLessonDownload::refusedAnswerKeepsNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QByteArray>("body");
    // A null array means that the row works through its fault. The "empty 200" row passes
    // QByteArray(""), which is empty but not null, so isNull() in the test can tell "replace the
    // body with nothing" from "leave the body alone".
    const QByteArray same;
    for (const char *target : {"document", "sound", "picture"}) {
        const auto row = [target](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", target, name);
        };
        row("declares 64 MB") << QString(target) << int(Fault::Endless) << qint64(64) * 1024 * 1024 << same;
        row("endless") << QString(target) << int(Fault::Endless) << qint64(0) << same;
        row("trickle") << QString(target) << int(Fault::Throttle) << qint64(1) << same;
        row("204") << QString(target) << int(Fault::NoContent) << qint64(0) << same;
        row("unasked 206") << QString(target) << int(Fault::Partial) << qint64(100) << same;
        row("empty 200") << QString(target) << int(Fault::None) << qint64(0) << QByteArray("");
        row("error page with 200") << QString(target) << int(Fault::None) << qint64(0)
                                   << QByteArray("<html><body>Service unavailable</body></html>");
        row("redirect off the server") << QString(target) << int(Fault::Redirect) << qint64(0) << same;
    }
}

// Whatever the server sends in place of one file, the download has to fail once, hold on to little
// memory, leave nothing of that answer on disk and keep the files before it. A healthy server must
// then be enough to complete the lesson.
void TestLessonDownload::refusedAnswerKeepsNothing()
{
    QFETCH(QString, target);
    QFETCH(int, kind);
    QFETCH(qint64, bytes);
    QFETCH(QByteArray, body);
    Lesson lesson;
    lesson.serve(m_server);
    const QStringList order = lesson.order();
    // The bad answer's place: the document, the second sound, the last picture.
    const QString path = target == "document" ? lesson.documentPath()
                         : target == "sound"  ? order.at(1)
                                              : order.last();
    // How many files come before the bad one: 0 for the document, 1 for the second sound, 5 for
    // the last of six files.
    const int before = target == "document" ? 0 : target == "sound" ? 1 : int(order.size()) - 1;
    // Short deadlines keep an answer that goes on and on from using up the 20 second wait further
    // down.
    testsupport::setTransferDeadline(800);
    testsupport::setDocumentDeadline(800);
    // Another server, answering well, that a redirect must not reach.
    FaultServer other;
    QVERIFY(other.listen());
    // The other server has the right bytes under the same path, so a followed redirect would
    // succeed and be noticed through its request count. It also keeps a good copy, from which the
    // body replaced on the first server is restored later.
    other.setFile(path, m_server.file(path));
    if (!body.isNull())
        m_server.setFile(path, body);
    else
        m_server.setFault(path, Fault{Fault::Kind(kind), bytes, 100, other.base() + path});

    // A normal fetch first, so what the process holds anyway is counted in.
    Lesson warm;
    warm.id = 600;
    warm.classStr = "02";
    warm.serve(m_server);
    download(warm);
    QTest::qWait(50);
    // Measured after the warm-up lesson, so memory that an ordinary download leaves in use is not
    // blamed on the refused answer.
    const qint64 start = residentmemory::now();
    residentmemory::resetPeak();

    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    QSignalSpy finished(m_down, &DownLoad::loadFinish);
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QVERIFY(fixture::waitAny({&failed, &finished}, 20000));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(failed.count(), 1);
    // Read as soon as the outcome is known, before the test loads files for its own comparisons.
    const qint64 peak = residentmemory::peak();
    const QString held = residentmemory::refusedAnswerKept(start, peak, 12 * 1024, 6 * 1024);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    QCOMPARE(other.totalRequests(), 0);

    // What a new run finds: the files before the bad one, recorded and whole; nothing else.
    SettingsStore::closeShared();
    QVERIFY(!store()->contains("599loadFinish"));
    QCOMPARE(store()->get("599haveDownLoadNum").toLongLong(), qint64(before));
    // Hidden files are listed too, so a temporary file with a leading dot would be counted as a
    // leftover.
    const QStringList kept = QDir(lessonDir(599)).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(kept.size(), before);
    QList<QByteArray> bodies;
    for (const QString &file : order)
        bodies << m_server.file(file);
    for (const QString &name : kept) {
        QFile f(lessonDir(599) + "/" + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(bodies.contains(f.readAll()), qPrintable(name));
    }

    // Once the server is healthy the lesson comes whole.
    fixture::settle(m_server);
    m_server.clearFaults();
    m_server.setFile(path, other.file(path));
    download(lesson);
    expectFilesIdentical(lesson);
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files | QDir::Hidden).size(), int(order.size()));
}

// The counterpart of the "redirect off the server" rows: a target on the content server itself is
// followed, and the picture's bytes are stored as if they had come from the first address.
void TestLessonDownload::redirectOnTheServerIsFollowed()
{
    Lesson lesson;
    lesson.serve(m_server);
    const QString moved = lesson.picturePath(0) + ".moved";
    m_server.setFile(moved, m_server.file(lesson.picturePath(0)));
    m_server.setFault(lesson.picturePath(0), Fault{Fault::Redirect, 0, 0, m_server.base() + moved});
    download(lesson);
    expectFilesIdentical(lesson);
    QCOMPARE(m_server.requests(moved), 1);
}

// Two ways an old address can go bad: the server reports it missing, or it answers well with
// something that is not a picture.
void TestLessonDownload::staleQueueRebuiltFromTheDocument_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("file gone") << int(Fault::Status404) << QByteArray();
    QTest::newRow("file now of another kind") << int(Fault::None) << QByteArray("<html>moved</html>");
}

// A resumed download works from its stored queue without asking for the document, so the addresses
// in it can be out of date. When a queued file fails, the document has to be fetched once more and
// the queue rebuilt from it, all within the same start.
void TestLessonDownload::staleQueueRebuiltFromTheDocument()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    Lesson lesson;
    lesson.serve(m_server);
    const QStringList order = lesson.order();
    // A download cut off at the fourth file leaves its queue stored.
    m_server.setFault(order.at(3), {Fault::Status500});
    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QVERIFY(failed.wait());
    SettingsStore::closeShared();
    QVERIFY(store()->contains("599imageArray"));

    // Meanwhile the lesson changed: its first picture has another address, the old one is gone.
    fixture::settle(m_server);
    m_server.clearFaults();
    const QString renamed = lesson.picturePath(0) + ".v2.png";
    // The same bytes under the new address, which is the old one with ".v2.png" added. The edit of
    // the document below produces exactly that name, pic_0.png.v2.png.
    m_server.setFile(renamed, m_server.file(lesson.picturePath(0)));
    m_server.setFile(
        lesson.documentPath(),
        QString::fromUtf8(lesson.document()).replace("/image/pic_0.png", "/image/pic_0.png.v2.png").toUtf8());
    if (body.isNull())
        m_server.setFault(lesson.picturePath(0), {Fault::Kind(kind)});
    else
        m_server.setFile(lesson.picturePath(0), body);
    m_server.resetCounts();

    // One healthy start brings it whole.
    Events events(m_down);
    download(lesson, &events);
    // One request each: the old address is tried and fails, the document is fetched again, and the
    // new address delivers the picture.
    QCOMPARE(m_server.requests(lesson.documentPath()), 1);
    QCOMPARE(m_server.requests(renamed), 1);
    QCOMPARE(m_server.requests(lesson.picturePath(0)), 1);
    // expectFilesIdentical() compares with the lesson's original path, which may now hold the HTML
    // page, so the picture's bytes are put back there first.
    m_server.setFile(lesson.picturePath(0), m_server.file(renamed));
    expectFilesIdentical(lesson);
    QCOMPARE(store()->get("599haveDownLoadNum").toLongLong(), qint64(order.size()));

    // A queue that fails again on the fresh document fails the start, as any broken file does.
    Lesson next;
    next.id = 600;
    next.classStr = "02";
    next.serve(m_server);
    m_server.setFault(next.order().at(3), {Fault::Status500});
    Config::self()->setLocalClassStr("02");
    m_down->startDownLoad("600");
    QVERIFY(failed.wait());
    fixture::settle(m_server);
    m_server.clearFaults();
    // The stored queue gets past file 3 and fails at file 4. The fresh document names the same
    // file, which fails again, so the start has to end in a failure instead of fetching the
    // document over and over.
    m_server.setFault(next.order().at(4), {Fault::Status404});
    m_server.resetCounts();
    m_down->startDownLoad("600");
    QVERIFY(failed.wait());
    QCOMPARE(m_server.requests(next.documentPath()), 1);
    QVERIFY(!store()->contains("600loadFinish"));
}

// Ties three things together for each report: the rate, the mark on the chart, and the mark saved
// in the file. The files are large and sent slowly, so that several reports fall within one file.
void TestLessonDownload::progressAndMarks()
{
    Lesson lesson;
    lesson.id = 605;
    lesson.classStr = "07";
    lesson.fileSize = 60000;
    lesson.serve(m_server);
    m_server.setPlan([](const QString &, int) { return Fault{Fault::Throttle, 2000, 10}; });
    // Lesson 605 is cell 7. The first three rows hold cells 1 to 5, so it is the second cell of
    // row 3.
    const auto [row, slot] = fixture::slotOf(605);

    QList<double> marks;
    QList<double> storedMarks;
    QObject scope;
    // Structured bindings are copied into the lambda by name, because C++17 does not let a lambda
    // capture them through a plain [&].
    connect(m_down, &DownLoad::loadProgress, &scope, [&, row = row, slot = slot] {
        marks << m_chart->row(row).value(slot + "Alpha").toDouble();
        // Saved as it goes (a few times a second): a second handle on the same file sees a mark
        // that was shown, never one ahead of it.
        SettingsStore other(store()->filePath());
        const double stored = other.get(kChartKey).toList().at(row).toMap().value(slot + "Alpha").toDouble();
        // 0.3 is the mark a chart cell starts with, so it is what the file holds until a mark with
        // progress has been saved.
        QVERIFY2(qFuzzyCompare(stored, 0.3) || marks.contains(stored), qPrintable(QString::number(stored)));
        storedMarks << stored;
    });
    Events events(m_down);
    const quint64 savesBefore = store()->saveCount();
    QElapsedTimer clock;
    clock.start();
    download(lesson, &events);
    // Saved a few times a second (and at the end), not at every report.
    const quint64 saves = store()->saveCount() - savesBefore;
    QVERIFY2(saves <= quint64(clock.elapsed() / DownLoad::kSaveIntervalMs + 3),
             qPrintable(QStringLiteral("%1 saves in %2 ms").arg(saves).arg(clock.elapsed())));
    // Ensures that saving is really spaced out: a save at each report would make the two numbers
    // equal.
    QVERIFY(saves < quint64(events.rates.size()));

    // Qt reports at most every 100 ms; a slow server gives several reports per file.
    QVERIFY(events.rates.size() > 12);
    for (int i = 0; i < events.rates.size(); ++i) {
        QVERIFY(events.rates.at(i) >= 0 && events.rates.at(i) <= 1);
        if (i > 0)
            QVERIFY(events.rates.at(i) >= events.rates.at(i - 1));
        // The mark runs from 0.3 to 1 with the rate: half way, at 0.5, it is 0.3 + 0.35 = 0.65.
        // marks and rates get one entry per report, so the same index means the same report.
        QVERIFY(qAbs(marks.at(i) - (0.3 + 0.7 * events.rates.at(i))) < 1e-9);
    }
    // The first report has to come from within the first of six files and the last one from within
    // the sixth, so progress also moves inside a file and not just between files.
    QVERIFY(events.rates.first() < 1.0 / 6);
    QVERIFY(events.rates.last() > 5.0 / 6);
    // 0.65 is the mark at half the download, so a mark from the second half must have been saved
    // while files were still coming.
    QVERIFY(*std::max_element(storedMarks.cbegin(), storedMarks.cend()) > 0.3 + 0.35);
    QCOMPARE(m_chart->row(row).value(slot + "Alpha").toDouble(), 1.0);
    SettingsStore other(store()->filePath());
    QCOMPARE(other.get(kChartKey).toList().at(row).toMap().value(slot + "Alpha").toDouble(), 1.0);
}

// Without a declared length the share of a file that has arrived is unknown, so the rate may move
// in whole files only: 0.5 times 6 is 3 files, while 0.55 would fail. The document is still served
// normally.
void TestLessonDownload::unknownSizeCountsFiles()
{
    Lesson lesson;
    lesson.serve(m_server);
    m_server.setPlan(
        [](const QString &path, int) { return path.endsWith(".json") ? Fault{} : Fault{Fault::NoLength}; });
    Events events(m_down);
    download(lesson, &events);
    QVERIFY(!events.rates.isEmpty());
    for (double rate : std::as_const(events.rates)) {
        const double files = rate * 6;
        QVERIFY2(qAbs(files - qRound(files)) < 1e-9, qPrintable(QString::number(rate)));
    }
    expectFilesIdentical(lesson);
}

// Stopping is not a failure: cleanAll() announces downLoadClean once, and neither netDisconnect
// nor loadFinish may follow. What was recorded stays, and the next start goes on from there.
void TestLessonDownload::cleanAllDropsTransferKeepsFiles()
{
    Lesson lesson;
    lesson.fileSize = 40000;
    lesson.serve(m_server);
    m_server.setPlan([](const QString &, int) { return Fault{Fault::Throttle, 4000, 5}; });
    Events events(m_down);
    qint64 recorded = -1;
    QObject scope;
    // Stopped once two files are recorded and more are coming.
    connect(m_down, &DownLoad::loadProgress, &scope, [&] {
        const qint64 have = store()->get("599haveDownLoadNum").toLongLong();
        // With two files recorded the rate has to exceed 2.05 / 6, about 0.342, which shows that
        // bytes of a further file have arrived. The check on recorded makes this happen once.
        // cleanAll() is called from inside the downloader's own signal, so it has to cope with
        // that.
        if (recorded < 0 && have >= 2 && m_down->downLoadRate() > (have + 0.05) / 6) {
            recorded = have;
            m_down->cleanAll();
        }
    });
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QTRY_VERIFY(recorded >= 0);
    QVERIFY(recorded < 6);
    fixture::settle(m_server, 30);
    const int requests = m_server.totalRequests();
    // After settle() the count must stand still for another 300 ms; a transfer that was still
    // alive would raise it.
    QTest::qWait(300);
    QCOMPARE(events.count("downLoadClean"), 1);
    QCOMPARE(events.count("netDisconnect"), 0);
    QCOMPARE(events.count("loadFinish"), 0);
    QCOMPARE(m_server.totalRequests(), requests);
    // What was recorded is saved; the files in flight are not on the device.
    SettingsStore::closeShared();
    QCOMPARE(store()->get("599haveDownLoadNum").toLongLong(), recorded);
    QCOMPARE(QDir(lessonDir(599)).entryList(QDir::Files).size(), recorded);

    m_server.clearFaults();
    m_server.resetCounts();
    download(lesson);
    const QString asked = fixture::askedInOrder(m_server.log(), lesson.order().mid(recorded),
                                                lesson::overrides::transferWindow());
    QVERIFY2(asked.isEmpty(), qPrintable(asked));
    expectFilesIdentical(lesson);
}

// The id and the class become part of paths and store keys, so both must be plain digits. The row
// with Arabic-Indic digits covers characters that Unicode counts as digits but that are not 0 to
// 9. The last two rows pair a good id with a bad class.
void TestLessonDownload::lessonIdsMustBePlainNumbers_data()
{
    QTest::addColumn<QString>("lessonId");
    QTest::addColumn<QString>("classStr");
    QTest::newRow("parent folder") << "../599"
                                   << "01";
    QTest::newRow("sub path") << "599/x"
                              << "01";
    QTest::newRow("empty") << ""
                           << "01";
    QTest::newRow("space") << "5 99"
                           << "01";
    QTest::newRow("sign") << "-599"
                          << "01";
    QTest::newRow("other digits") << QStringLiteral("٥٩٩") << "01";
    QTest::newRow("with suffix") << "599.json"
                                 << "01";
    QTest::newRow("class with path") << "599"
                                     << "01/../../x";
    QTest::newRow("class empty") << "599"
                                 << "";
}

void TestLessonDownload::lessonIdsMustBePlainNumbers()
{
    QFETCH(QString, lessonId);
    QFETCH(QString, classStr);
    Lesson lesson;
    lesson.serve(m_server);
    Events events(m_down);
    Config::self()->setLocalClassStr(classStr);
    m_down->startDownLoad(lessonId);
    QTest::qWait(50);
    // There is no startLoad: the refusal comes before the download begins, without a request and
    // without even the parent folder being created.
    QCOMPARE(events.log, (QStringList{"downLoadClean", "netDisconnect"}));
    QCOMPARE(m_server.totalRequests(), 0);
    QVERIFY(!QDir(platform::PrivateStorage::path("Murrin")).exists());
}

// Lesson 599 is class 01, so the chart allows 600 as next and nothing as previous. Each row breaks
// one of the two: a path, the lesson of class 12, an id below the first lesson, and the id of
// class 03 given as text.
void TestLessonDownload::neighbourNotTheChartsIsRefused_data()
{
    QTest::addColumn<QVariant>("next");
    QTest::addColumn<QVariant>("previous");
    QTest::newRow("a path for next") << QVariant("../../600") << QVariant();
    QTest::newRow("another letter's lesson next") << QVariant(610) << QVariant();
    QTest::newRow("a previous before the first") << QVariant(600) << QVariant(598);
    QTest::newRow("next as text of another") << QVariant("601") << QVariant();
}

// A document that names a neighbour other than the chart's has to be refused as a whole, before
// any of it is stored or a file is asked for.
void TestLessonDownload::neighbourNotTheChartsIsRefused()
{
    QFETCH(QVariant, next);
    QFETCH(QVariant, previous);
    Lesson lesson;
    lesson.next = next;
    lesson.previous = previous;
    lesson.serve(m_server);
    Events events(m_down);
    QSignalSpy failed(m_down, &DownLoad::netDisconnect);
    Config::self()->setLocalClassStr("01");
    m_down->startDownLoad("599");
    QVERIFY(failed.wait());
    // refused() tells this failure from one of the network, as both are announced with
    // netDisconnect. The good download further down has to clear it again.
    QVERIFY(m_down->refused());
    QCOMPARE(events.log, (QStringList{"startLoad", "downLoadClean", "netDisconnect"}));
    // Nothing stored under the lesson, nothing fetched for it.
    fixture::settle(m_server);
    QCOMPARE(m_server.log(), QStringList{lesson.documentPath()});
    for (const char *word :
         {"assets", "imageArray", "mp3Array", "loadFinish", "imageUrlArray", "mp3UrlArray"})
        QVERIFY2(!store()->contains(QStringLiteral("599") + QLatin1String(word)), word);
    QVERIFY(!QDir(lessonDir(599)).exists());

    // The chart's neighbours: taken, and the failure after is the network's again.
    Lesson good;
    good.serve(m_server);
    download(good);
    QVERIFY(!m_down->refused());
    QVERIFY(Config::self()->hasNext());
    QVERIFY(!Config::self()->hasPre());
    expectFilesIdentical(good);
}

// A picture without lines keeps its place as an empty list. The sounds of the third picture
// therefore stay at index 2 and are named mp32_1, so the lists of sounds and pictures still match
// by index.
void TestLessonDownload::pictureWithoutLines()
{
    Lesson lesson;
    lesson.lines = {2, 0, 1};
    lesson.serve(m_server);
    download(lesson);
    expectFilesIdentical(lesson);
    QCOMPARE(localName(m_down->mp3UrlArray().at(2).toList().at(0).toMap().value("mp3")),
             QStringLiteral("mp32_1"));
    QCOMPARE(m_down->mp3UrlArray().at(1).toList().size(), 0);
}

// Writes the store entries from which a finished lesson opens, without a download or any files.
// The picture value is a plain text with the lesson's id, so a test can tell which lesson was
// opened. Lessons are appended to hasLoadArray in the order of the calls.
void TestLessonDownload::seedFinished(int id, const QString &classStr, const QVariant &next,
                                      const QVariant &previous)
{
    const QString k = QString::number(id);
    store()->set(k + "loadFinish", "finish");
    store()->set(k + "assets", QVariantMap{{"nextLessonId", next}, {"previousLessonId", previous}});
    store()->set(k + "imageUrlArray", QVariantList{QVariantMap{{"picture", "picture of " + k}}});
    store()->set(k + "mp3UrlArray", QVariantList{QVariantList{}});
    QVariantList loaded = store()->get("hasLoadArray").toList();
    loaded.append(QVariantMap{{"id", classStr}, {"studyNum", k}});
    store()->set("hasLoadArray", loaded);
}

// A toId of 0 means that startPlay() must do nothing. The neighbour ids come as whole numbers and
// as 606.0, since numbers read from JSON may be doubles.
void TestLessonDownload::neighboursComeFromTheChart_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QVariant>("namedNext");
    QTest::addColumn<QVariant>("namedPrevious");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("toId");
    QTest::newRow("next") << "next" << QVariant(608) << QVariant(606.0) << "10" << 608;
    QTest::newRow("pre") << "pre" << QVariant(608) << QVariant(606.0) << "08" << 606;
    // A document kept from before names other lessons: the chart's are taken.
    QTest::newRow("next, kept document names another")
        << "next" << QVariant(620) << QVariant(606) << "10" << 608;
    QTest::newRow("pre, kept document names another")
        << "pre" << QVariant(608) << QVariant(599) << "08" << 606;
    QTest::newRow("other text") << "up" << QVariant(608) << QVariant(606) << "09" << 0;
    QTest::newRow("the document names none") << "pre" << QVariant(608) << QVariant(0) << "09" << 0;
}

// The document decides whether there is a neighbour, the chart decides which one. With 620 named
// as next, class 09 still goes on to 608, the lesson of class 10.
void TestLessonDownload::neighboursComeFromTheChart()
{
    QFETCH(QString, direction);
    QFETCH(QVariant, namedNext);
    QFETCH(QVariant, namedPrevious);
    QFETCH(QString, to);
    QFETCH(int, toId);
    // Lesson 607 stands in class 09 on the chart, 606 in 08, 608 in 10.
    seedFinished(607, "09", namedNext, namedPrevious);
    seedFinished(608, "10", QVariant(), QVariant());
    seedFinished(606, "08", QVariant(), QVariant());
    Config::self()->setLocalClassStr("09");
    m_down->startDownLoad("607");
    // False just for the row that names 0 as previous. The "up" row also has a toId of 0, but its
    // document names 606, so the flag stays true there.
    QCOMPARE(Config::self()->hasPre(), toId != 0 || direction != "pre");
    // Created after 607 was opened, so the log holds only what startPlay() brings about.
    Events events(m_down);
    m_down->startPlay(direction);
    QCOMPARE(Config::self()->localClassStr(), to);
    if (toId == 0) {
        QVERIFY(events.log.isEmpty());
        return;
    }
    QCOMPARE(events.log, QStringList{"loadFinish"});
    QCOMPARE(m_down->imageUrlArray().at(0).toMap().value("picture").toString(),
             QStringLiteral("picture of %1").arg(toId));
}

// The next class is the first one listed after the current one, or the first of the list when
// there is none. Class 05 is not in the list and goes to 07, 12 wraps round to 03, and a single
// class follows itself.
void TestLessonDownload::loopPlayAllWraps_data()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle") << QStringList{"03", "07", "12"} << "07"
                            << "12";
    QTest::newRow("last wraps") << QStringList{"03", "07", "12"} << "12"
                                << "03";
    QTest::newRow("first") << QStringList{"03", "07", "12"} << "03"
                           << "07";
    QTest::newRow("not listed") << QStringList{"03", "07", "12"} << "05"
                                << "07";
    QTest::newRow("single") << QStringList{"04"} << "04"
                            << "04";
}

void TestLessonDownload::loopPlayAllWraps()
{
    QFETCH(QStringList, classes);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    // Lesson ids are 598 plus the class number, as on the chart: class 03 is lesson 601.
    for (const QString &c : classes)
        seedFinished(598 + c.toInt(), c, QVariant(), QVariant());
    Config::self()->setLocalClassStr(current);
    Events events(m_down);
    m_down->loopPlayAll();
    QCOMPARE(Config::self()->localClassStr(), expected);
    QCOMPARE(events.log, QStringList{"loadFinish"});
    QCOMPARE(m_down->imageUrlArray().at(0).toMap().value("picture").toString(),
             QStringLiteral("picture of %1").arg(598 + expected.toInt()));
}

// Texts for languages 2 and 5 are added after the study text in the order they stand, and only if
// they come after it. In 2, 1, 5 the leading 2 is lost and the result is the study text followed
// by the text for 5.
void TestLessonDownload::subtitleCombination_data()
{
    QTest::addColumn<QVariantList>("subtitles");
    QTest::addColumn<QString>("study");
    QTest::addColumn<QString>("combined");
    auto sub = [](QVariant lang, const QString &text) {
        return QVariantMap{{"language", QVariantMap{{"langId", lang}}}, {"subtitle", text}};
    };
    QTest::newRow("study, 2, 5") << QVariantList{sub(1, "A"), sub(2, "甲"), sub(5, "/a/")} << "A"
                                 << "A\n甲\n/a/";
    QTest::newRow("5 before 2") << QVariantList{sub(1, "A"), sub(5, "/a/"), sub(2, "甲")} << "A"
                                << "A\n/a/\n甲";
    QTest::newRow("2 before study dropped") << QVariantList{sub(2, "甲"), sub(1, "A"), sub(5, "/a/")} << "A"
                                            << "A\n/a/";
    QTest::newRow("both before study dropped")
        << QVariantList{sub(5, "/a/"), sub(2, "甲"), sub(1, "A")} << "A"
        << "A";
    QTest::newRow("other languages ignored") << QVariantList{sub(1, "A"), sub(3, "x"), sub(4, "y")} << "A"
                                             << "A";
    QTest::newRow("ids as text") << QVariantList{sub("1", "A"), sub("2", "甲")} << "A"
                                 << "A\n甲";
}

// Calls the combining function directly with study language 1, so neither a server nor a download
// is involved.
void TestLessonDownload::subtitleCombination()
{
    QFETCH(QVariantList, subtitles);
    QFETCH(QString, study);
    QFETCH(QString, combined);
    QString s;
    QString c;
    DownLoadFromServer::combineSubtitles(subtitles, 1, &s, &c);
    QCOMPARE(s, study);
    QCOMPARE(c, combined);
}

// The later class is downloaded first, so the order of arrival differs from the class order and
// the list is right only if it is sorted when a lesson is added. It is checked again after
// reopening the store.
void TestLessonDownload::downloadedListStaysSorted()
{
    Lesson seven;
    seven.id = 605;
    seven.classStr = "07";
    seven.serve(m_server);
    Lesson three;
    three.id = 601;
    three.classStr = "03";
    three.serve(m_server);
    download(seven);
    download(three);
    const QVariantList expected{QVariantMap{{"id", "03"}, {"studyNum", "601"}},
                                QVariantMap{{"id", "07"}, {"studyNum", "605"}}};
    QCOMPARE(store()->get("hasLoadArray").toList(), expected);
    SettingsStore::closeShared();
    QCOMPARE(store()->get("hasLoadArray").toList(), expected);
    // And loopPlayAll goes through them in class order.
    Config::self()->setLocalClassStr("03");
    m_down->loopPlayAll();
    QCOMPARE(Config::self()->localClassStr(), QStringLiteral("07"));
}

// A child process downloads; the test kills it at many moments and checks what it left behind.
void TestLessonDownload::killedProcessNeverRecordsHalfFile()
{
    Lesson lesson;
    // Seven sounds and three pictures, ten files.
    lesson.lines = {3, 2, 2};
    lesson.fileSize = 30000;
    lesson.serve(m_server);
    // Slow enough that the store is saved while files still come.
    m_server.setPlan([](const QString &path, int) {
        return path.endsWith(".json") ? Fault{} : Fault{Fault::Throttle, 3000, 15};
    });
    // The child process works on the same stored state. The parent closes its own store before a
    // child runs and opens it again afterwards, so it reads what the child saved and not values of
    // its own.
    SettingsStore::closeShared();
    const QStringList order = lesson.order();
    // A fixed seed gives the same target files and delays on each run of the test.
    QRandomGenerator random(7);
    int killsMidFile = 0;
    int partlyDone = 0;
    for (int round = 0; round < 16; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same test program; main() recognises the first argument and hands the
        // rest to runChild().
        child.start(QCoreApplication::applicationFilePath(),
                    {"--download-child", m_server.base(), "599", "01"});
        QVERIFY(child.waitForStarted());
        // Half the rounds stop the child while a file body is half sent, the rest at a random moment.
        bool killed = false;
        // The stored state carries over between rounds, so each child resumes where the last one
        // stopped. If the target is already recorded it is not asked for again, and the child runs
        // on to its end.
        const int targetFile = int(random.bounded(order.size()));
        QObject scope;
        connect(&m_server, &FaultServer::bodyProgress, &scope, [&](const QString &path, qint64 w, qint64 t) {
            // Even rounds kill once at least half of the target's body is sent, for instance 15000
            // of 30000 bytes. The killed flag keeps further progress signals from counting the
            // same kill twice.
            if (!killed && round % 2 == 0 && path == order.at(targetFile) && w * 2 >= t) {
                killed = true;
                ++killsMidFile;
                child.kill();
            }
        });
        // The child object is the timer's context, so a timer still pending when the round ends is
        // dropped together with it.
        if (round % 2 == 1)
            QTimer::singleShot(int(random.bounded(400)), &child, [&] {
                killed = true;
                child.kill();
            });
        // The server answers from this event loop, so wait without blocking it.
        QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 20000);

        // Every file recorded as done is whole and is the server's.
        SettingsStore::closeShared();
        const QVariantList sounds = store()->get("599mp3UrlArray").toList();
        const QVariantList images = store()->get("599imageUrlArray").toList();
        int recorded = 0;
        for (int p = 0; p < sounds.size(); ++p)
            for (int l = 0; l < sounds.at(p).toList().size(); ++l, ++recorded)
                QCOMPARE(fixture::readUrl(sounds.at(p).toList().at(l).toMap().value("mp3")),
                         m_server.file(lesson.soundPath(p, l)));
        for (int p = 0; p < images.size(); ++p) {
            // An entry without "picture" is a picture still to come. It is not counted, so
            // recorded stays the number of finished files.
            if (!images.at(p).toMap().contains("picture"))
                continue;
            ++recorded;
            QCOMPARE(fixture::readUrl(images.at(p).toMap().value("picture")),
                     m_server.file(lesson.picturePath(p)));
        }
        if (recorded > 0 && recorded < order.size())
            ++partlyDone;
        // The stored count and the lists have to agree after a kill at whatever moment, or a
        // resume would skip a file or fetch one twice. Before the first save there is no count,
        // and then nothing may be recorded either.
        if (store()->contains("599haveDownLoadNum"))
            QCOMPARE(store()->get("599haveDownLoadNum").toLongLong(), qint64(recorded));
        else
            QCOMPARE(recorded, 0);
        SettingsStore::closeShared();
        if (store()->isSet("599loadFinish"))
            break; // the child got through before it was stopped
    }
    // Guards the test itself: without a kill in the middle of a file and a round that ended partly
    // done, the checks above would have shown nothing.
    QVERIFY(killsMidFile > 0);
    QVERIFY(partlyDone > 0);

    // The lesson then completes, whole, in this process.
    SettingsStore::closeShared();
    m_chart = new ChartList(fixture::chartRows());
    Config::self()->setAc(m_chart);
    store()->setLive(kChartKey, m_chart);
    m_server.clearFaults();
    download(lesson);
    expectFilesIdentical(lesson);
}

namespace {
// A listener of the downloader that writes down what it heard.
class Listener : public QObject, public IDownLoadListener {
public:
    void startLoad() override { log << QStringLiteral("startLoad"); }
    void loadProgress(double rate) override
    {
        log << QStringLiteral("loadProgress");
        rates << rate;
    }
    void netDisconnect() override { log << QStringLiteral("netDisconnect"); }
    // Keeps the lessons it is handed, so that a test can compare their lists and class afterwards.
    void loadFinish(const ReadyLesson &l) override
    {
        log << QStringLiteral("loadFinish");
        lessons << l;
    }
    QStringList log;
    QList<double> rates;
    QList<ReadyLesson> lessons;
};
} // namespace

// The hand-off has at most one holder. take() replaces the present holder, release() works only
// for the one who holds it, and a holder that is destroyed frees it.
void TestLessonDownload::oneListenerAtATime()
{
    DownLoadHandOff *handOff = m_down->handOff();
    QVERIFY(handOff->isFree());
    Listener home;
    Listener learn;
    handOff->take(&home, &home);
    QVERIFY(!handOff->isFree());

    // The holder hears the whole download, its rates as the downloader has them, and gets the
    // lesson with its lists and its class.
    Lesson lesson;
    lesson.serve(m_server);
    Events events(m_down);
    download(lesson, &events);
    QCOMPARE(home.log.first(), QStringLiteral("startLoad"));
    QCOMPARE(home.log.last(), QStringLiteral("loadFinish"));
    // The listener and the plain signals must tell the same story, with the same number of reports
    // and the same rates.
    QCOMPARE(int(home.log.count(QStringLiteral("loadProgress"))),
             events.count(QStringLiteral("loadProgress")));
    QCOMPARE(home.rates, events.rates);
    QCOMPARE(home.lessons.size(), 1);
    QCOMPARE(home.lessons.first().imageUrlArray, m_down->imageUrlArray());
    QCOMPARE(home.lessons.first().mp3UrlArray, m_down->mp3UrlArray());
    QCOMPARE(home.lessons.first().classStr, QStringLiteral("01"));
    QCOMPARE(home.lessons.first().imageUrlArray.size(), lesson.lines.size());

    // Taken by another, the first hears nothing more; a release by one who does not hold it
    // changes nothing.
    handOff->take(&learn, &learn);
    handOff->release(&home);
    QVERIFY(!handOff->isFree());
    home.log.clear();
    // The braces set id, class and lines, and the other members keep their defaults: one picture
    // with one line, so two files.
    Lesson next{600, QStringLiteral("02"), {1}};
    next.serve(m_server);
    download(next);
    QCOMPARE(home.log, QStringList{});
    QCOMPARE(learn.log.last(), QStringLiteral("loadFinish"));
    QCOMPARE(learn.lessons.first().classStr, QStringLiteral("02"));
    // A finished lesson answers at once, to the holder only.
    learn.log.clear();
    Config::self()->setLocalClassStr(QStringLiteral("01"));
    m_down->startDownLoad(QStringLiteral("599"));
    // Exactly one entry: a finished lesson gives its holder neither startLoad nor progress.
    QCOMPARE(learn.log, QStringList{"loadFinish"});
    QCOMPARE(learn.lessons.last().classStr, QStringLiteral("01"));
    QCOMPARE(learn.lessons.last().imageUrlArray, home.lessons.first().imageUrlArray);
    // A failure reaches the holder.
    learn.log.clear();
    m_down->startDownLoad(QStringLiteral("not a number"));
    QCOMPARE(learn.log, QStringList{"netDisconnect"});

    handOff->release(&learn);
    QVERIFY(handOff->isFree());
    m_down->startDownLoad(QStringLiteral("599"));
    // The list still holds the entry from before the release, so this start was not reported to
    // the former holder.
    QCOMPARE(learn.log, QStringList{"netDisconnect"});
    // A listener that goes away leaves the hand-off free.
    {
        Listener brief;
        handOff->take(&brief, &brief);
        QVERIFY(!handOff->isFree());
    }
    QVERIFY(handOff->isFree());
    // With no holder left, a start must simply go through without a listener to tell.
    m_down->startDownLoad(QStringLiteral("599"));

    // The user's cancel resets the downloader and goes out through it.
    QSignalSpy closed(m_down, &DownLoad::closePopUp);
    QSignalSpy cleaned(m_down, &DownLoad::downLoadClean);
    m_down->popUpClosed();
    QCOMPARE(cleaned.count(), 1);
    QCOMPARE(closed.count(), 1);
}

// Checks that QML sees the same DownLoad object as C++, that a binding on its rate follows a
// download, and that the lesson value can be read property by property.
void TestLessonDownload::qmlSingleton()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nimport Murrin.Lesson\n"
        "QtObject { property real rate: DownLoad.downLoadRate; property QtObject down: DownLoad;"
        " property readyLesson lesson; property int pictures: lesson.imageUrlArray.length;"
        " property string classStr: lesson.classStr }",
        QUrl());
    // Declared after the engine, so the created object is destroyed before the engine it belongs
    // to.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("down").value<QObject *>(), static_cast<QObject *>(m_down));

    Lesson lesson;
    lesson.serve(m_server);
    download(lesson);
    QVERIFY(object->property("rate").toDouble() > 0.8);
    // The lesson as the downloader hands it over reads in QML as it does in C++.
    object->setProperty("lesson", QVariant::fromValue(m_down->readyLesson()));
    QCOMPARE(object->property("pictures").toInt(), 2);
    QCOMPARE(object->property("classStr").toString(), QStringLiteral("01"));
    // The instance has to stay in C++ ownership, or the engine could delete an object that the
    // rest of the program still uses.
    QCOMPARE(QQmlEngine::objectOwnership(m_down), QQmlEngine::CppOwnership);
}

// Despite its name doPostXML() sends a GET, with the map's entries as the query. In the path,
// characters outside ASCII become percent-encoded UTF-8, a space becomes %20 and a percent sign
// itself %25.
void TestLessonDownload::httpNetEncodesAndGets()
{
    m_server.setFile(QStringLiteral("murrin/测试 a%b.json"), "答案");
    QString result;
    bool failed = false;
    HttpNet::getInstance()->doPostXML(
        m_server.base() + QStringLiteral("murrin/测试 a%b.json"), [&](const QString &text) { result = text; },
        [&] { failed = true; }, QVariantMap{{"k", "v"}});
    QTRY_VERIFY(!result.isEmpty() || failed);
    QVERIFY(!failed);
    QCOMPARE(result, QStringLiteral("答案"));
    QCOMPARE(m_server.methods(), QStringList{"GET"});
    QCOMPARE(m_server.rawTargets(), QStringList{"/murrin/%E6%B5%8B%E8%AF%95%20a%25b.json?k=v"});
    // The characters that divide a URL, such as ?, =, & and #, have to stay as they are; just the
    // space in the path is encoded.
    QCOMPARE(HttpNet::encodeUri("http://h:1/a b/?x=1&y=/#f").toString(QUrl::FullyEncoded),
             QStringLiteral("http://h:1/a%20b/?x=1&y=/#f"));
}

// A new call replaces the one still running, and the callbacks of the replaced call must stay
// silent, both the one for success and the one for failure.
void TestLessonDownload::httpNetCallsBackOnlyLatest()
{
    m_server.setFile("slow.txt", QByteArray(20000, 's'));
    m_server.setFile("fast.txt", "fast");
    m_server.setPlan([](const QString &path, int) {
        return path == "slow.txt" ? Fault{Fault::Throttle, 1000, 5} : Fault{};
    });
    QStringList calls;
    HttpNet *net = HttpNet::getInstance();
    net->doPostXML(
        m_server.base() + "slow.txt", [&](const QString &) { calls << "slow result"; },
        [&] { calls << "slow failure"; });
    // Waits until the slow request has reached the server, so that the second call really
    // interrupts a transfer under way.
    QTRY_COMPARE(m_server.totalRequests(), 1);
    net->doPostXML(
        m_server.base() + "fast.txt", [&](const QString &t) { calls << t; },
        [&] { calls << "fast failure"; });
    QTRY_COMPARE(calls, QStringList{"fast"});
    QTest::qWait(200);
    QCOMPARE(calls, QStringList{"fast"});

    // A cancelled request calls neither back.
    net->doPostXML(
        m_server.base() + "slow.txt", [&](const QString &) { calls << "slow result"; },
        [&] { calls << "slow failure"; });
    net->ondelHttpService();
    // Leaves time for a late callback, which would add an entry to calls.
    QTest::qWait(200);
    QCOMPARE(calls, QStringList{"fast"});
}

void TestLessonDownload::httpNetTimesOut()
{
    m_server.setFile("stall.txt", "never");
    m_server.setFault("stall.txt", Fault{Fault::StallAfter, 0});
    testsupport::setDocumentTimeout(200);
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    bool answered = false;
    HttpNet::getInstance()->doPostXML(
        m_server.base() + "stall.txt", [&](const QString &) { answered = true; }, [&] { failed = true; });
    QTRY_VERIFY(failed);
    // The timeout is 200 ms; the bound of 190 leaves room for a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= 190);
    QVERIFY(!answered);
    // The normal limit is checked as a constant, as waiting for it would take half a minute.
    QCOMPARE(HttpNet::kTimeoutMs, 30000);
}

// An error status has to call the failure callback and not hand over a body. The callbacks refer
// to variables of the loop's body, so each pass waits for its answer before they go out of scope.
void TestLessonDownload::httpNetErrorStatusFails()
{
    for (Fault::Kind kind : {Fault::Status404, Fault::Status500}) {
        m_server.setFault("err.txt", Fault{kind});
        bool failed = false;
        QString answered;
        HttpNet::getInstance()->doPostXML(
            m_server.base() + "err.txt", [&](const QString &t) { answered = t; }, [&] { failed = true; });
        QTRY_VERIFY(failed);
        QVERIFY(answered.isEmpty());
    }
}

// Child mode: download one lesson and end; the parent kills it whenever it likes.
static int runChild(const QStringList &args)
{
    testsupport::setContentServer(args.at(2));
    Config::self()->setLocalClassStr(args.at(4));
    DownLoad *down = DownLoad::getInstance();
    // exit() has an effect only once exec() is running, while a finished lesson would signal
    // inside startDownLoad(). The parent ends its rounds as soon as the lesson is recorded as
    // finished, so no child is started for one.
    QObject::connect(down, &DownLoad::loadFinish, [] { QCoreApplication::exit(0); });
    QObject::connect(down, &DownLoad::netDisconnect, [] { QCoreApplication::exit(2); });
    down->startDownLoad(args.at(3));
    return QCoreApplication::exec();
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The five arguments are the program, the switch, the server address, the lesson id and the
    // class. This is decided before qExec(), which would not know the switch.
    if (args.size() >= 5 && args.at(1) == QLatin1String("--download-child"))
        return runChild(args);
    TestLessonDownload test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_download.moc"
