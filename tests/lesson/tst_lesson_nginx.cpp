// The lesson downloader against nginx serving the real content tree: every file of every
// lesson arrives byte for byte, and the finished lessons then open with the network gone.
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "lessonfixture.h"
#include "network.h"
#include "nginxrunner.h"
#include "testsupport.h"

namespace {
// Root of the content tree on disk; the expected bytes are read from here, never through the
// server under test.
const QString kContent = QStringLiteral(MURRIN_CONTENT_DIR);

// Gives the "content" object of a lesson's JSON. A file that cannot be opened or parsed gives an
// empty map, so callers see a lesson with no slides rather than an error.
QVariantMap document(int id)
{
    QFile file(kContent + QStringLiteral("/murrin/json/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("content").toObject().toVariantMap();
}

// The url is joined straight onto the class folder, so it has to bring its own leading slash. An
// unreadable file yields "missing: " and its path, which shows in the failed comparison and keeps
// an empty download from matching.
QByteArray contentFile(const QString &classStr, const QString &url)
{
    QFile file(kContent + QStringLiteral("/murrin/") + classStr + url);
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : QByteArray("missing: " + file.fileName().toUtf8());
}

// The first entry of the language wins. With none the result is empty, and contentFile then names
// the bare class folder as missing.
QString langUrl(const QVariantList &entries, int lang)
{
    for (const QVariant &e : entries)
        if (e.toMap().value("language").toMap().value("langId").toInt() == lang)
            return e.toMap().value("library").toMap().value("url").toString();
    return {};
}

// The base must end in a slash, since the path is appended as it stands.
bool reachable(const QString &base)
{
    QNetworkReply *reply = platform::network()->get(QNetworkRequest(QUrl(base + "murrin/json/599.json")));
    QSignalSpy done(reply, &QNetworkReply::finished);
    // Runs the event loop until the reply finishes or three seconds pass; after a timeout
    // isFinished() is still false, so the answer is false.
    done.wait(3000);
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}
} // namespace

class TestLessonNginx : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyLessonByteForByte();
    void finishedLessonsOpenWithoutNetwork();
    void neighboursFromRealDocuments();

private:
    // A failed check inside returns from this helper only: the test is marked failed, but the
    // calling function carries on.
    void expectLesson(int id, const QString &classStr);

    NginxRunner m_nginx;
    // Kept so that a test which points the downloader elsewhere can restore it.
    QString m_base;
    ChartList *m_chart = nullptr;
};

void TestLessonNginx::initTestCase()
{
    // A skip here skips every test in the class.
    if (!QFile::exists(kContent + "/murrin/json/599.json"))
        QSKIP("content/ has no lessons yet");
    // The shared content server when it runs, else a private nginx on the same tree.
    m_base = qEnvironmentVariable("MURRIN_TEST_CONTENT_BASE");
    if (m_base.isEmpty() || !reachable(m_base)) {
        QVERIFY(m_nginx.start(kContent));
        m_base = m_nginx.base();
        QVERIFY(reachable(m_base));
    }
    testsupport::setContentServer(m_base);
    // The store is closed before its folder is deleted. Starting from empty storage is what makes
    // the first test really download, and its final count of 26 depends on that.
    SettingsStore::closeShared();
    QDir(platform::PrivateStorage::root()).removeRecursively();
    m_chart = new ChartList(fixture::chartRows(), this);
    Config::self()->setAc(m_chart);
    SettingsStore::shared()->setLive("pngArray1.0.0", m_chart);
}

void TestLessonNginx::expectLesson(int id, const QString &classStr)
{
    DownLoad *down = DownLoad::getInstance();
    const QVariantList slides = document(id).value("slides").toList();
    const QList<fixture::ClassEntry> entries = fixture::classEntries();
    QCOMPARE(entries.size(), 26);
    // Class numbers start at 1 and the list at 0: "01" takes entry 0 and "26" entry 25, which the
    // size check above keeps in range.
    const fixture::ClassEntry entry = entries.at(classStr.toInt() - 1);
    // Equal sizes are checked first because the loop indexes both arrays by slide.
    QCOMPARE(down->imageUrlArray().size(), slides.size());
    QCOMPARE(down->mp3UrlArray().size(), slides.size());
    for (int p = 0; p < slides.size(); ++p) {
        const QVariantMap slide = slides.at(p).toMap();
        const QVariantMap picture = down->imageUrlArray().at(p).toMap();
        QCOMPARE(fixture::readUrl(picture.value("picture")),
                 contentFile(classStr, slide.value("library").toMap().value("url").toString()));
        QCOMPARE(picture.value("video").toString(), entry.video);
        // Only the first picture carries the key; on later ones its mere presence is a failure.
        QCOMPARE(picture.contains("key"), p == 0);
        if (p == 0)
            QCOMPARE(picture.value("key").toString(), entry.key);
        const QVariantList lines = slide.value("dialogLines").toList();
        const QVariantList records = down->mp3UrlArray().at(p).toList();
        QCOMPARE(records.size(), lines.size());
        for (int l = 0; l < lines.size(); ++l) {
            const QVariantMap line = lines.at(l).toMap();
            QCOMPARE(fixture::readUrl(records.at(l).toMap().value("mp3")),
                     contentFile(classStr, langUrl(line.value("dialogLineSounds").toList(), 1)));
            QString study;
            QString combined;
            // The expected text comes from the downloader's own function, so this checks that each
            // line got its own subtitles, not how they are formatted.
            DownLoadFromServer::combineSubtitles(line.value("dialogLineSubtitles").toList(), 1, &study,
                                                 &combined);
            // Without this, two empty strings would compare equal and pass.
            QVERIFY(!study.isEmpty());
            QCOMPARE(records.at(l).toMap().value("eSub").toString(), study);
            QCOMPARE(records.at(l).toMap().value("cSub").toString(), combined);
        }
    }
}

void TestLessonNginx::everyLessonByteForByte()
{
    DownLoad *down = DownLoad::getInstance();
    for (int n = 1; n <= 26; ++n) {
        const QString classStr = fixture::twoDigits(n);
        // Class 1 is lesson 599 and class 26 is lesson 624.
        const int id = 598 + n;
        // The spies are made anew for each lesson, before the download starts, so their counts
        // begin at zero and miss no signal.
        QSignalSpy finished(down, &DownLoad::loadFinish);
        QSignalSpy failed(down, &DownLoad::netDisconnect);
        QSignalSpy started(down, &DownLoad::startLoad);
        Config::self()->setLocalClassStr(classStr);
        down->startDownLoad(QString::number(id));
        QVERIFY(fixture::waitAny({&finished, &failed}, 30000));
        QCOMPARE(failed.count(), 0);
        // One start shows the lesson was fetched; the offline test expects none.
        QCOMPARE(started.count(), 1);
        expectLesson(id, classStr);
        const auto [row, slot] = fixture::slotOf(id);
        QCOMPARE(m_chart->row(row).value(slot + "Alpha").toDouble(), 1.0);
        down->cleanAll();
    }
    const QVariantList loaded = SettingsStore::shared()->get("hasLoadArray").toList();
    QCOMPARE(loaded.size(), 26);
    // Entries must stand in the order the lessons were finished, "01" first.
    for (int n = 1; n <= 26; ++n)
        QCOMPARE(loaded.at(n - 1).toMap().value("id").toString(), fixture::twoDigits(n));
}

// Needs the lessons stored by everyLessonByteForByte; Qt Test runs the slots in the order they are
// declared.
void TestLessonNginx::finishedLessonsOpenWithoutNetwork()
{
    DownLoad *down = DownLoad::getInstance();
    SettingsStore::closeShared();
    testsupport::setContentServer(QStringLiteral("http://127.0.0.1:9/"));
    for (int n = 1; n <= 26; ++n) {
        QSignalSpy finished(down, &DownLoad::loadFinish);
        QSignalSpy started(down, &DownLoad::startLoad);
        Config::self()->setLocalClassStr(fixture::twoDigits(n));
        down->startDownLoad(QString::number(598 + n));
        // Counted without waiting, so a stored lesson has to finish inside the startDownLoad call.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(started.count(), 0);
        expectLesson(598 + n, fixture::twoDigits(n));
    }
    testsupport::setContentServer(m_base);
}

void TestLessonNginx::neighboursFromRealDocuments()
{
    DownLoad *down = DownLoad::getInstance();
    Config::self()->setLocalClassStr("09");
    down->startDownLoad("607");
    QVERIFY(Config::self()->hasNext());
    QVERIFY(Config::self()->hasPre());
    QSignalSpy finished(down, &DownLoad::loadFinish);
    down->startPlay("next");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(Config::self()->localClassStr(), QStringLiteral("10"));
    // The expected neighbour is taken from the document of lesson 607, not from adding one to the
    // id.
    expectLesson(document(607).value("nextLessonId").toInt(), "10");
    down->startPlay("pre");
    QCOMPARE(Config::self()->localClassStr(), QStringLiteral("09"));
    expectLesson(607, "09");

    Config::self()->setLocalClassStr("01");
    down->startDownLoad("599");
    QVERIFY(!Config::self()->hasPre());
    Config::self()->setLocalClassStr("26");
    down->startDownLoad("624");
    QVERIFY(!Config::self()->hasNext());
    // From the last class, looping wraps round to the first.
    down->loopPlayAll();
    QCOMPARE(Config::self()->localClassStr(), QStringLiteral("01"));
    expectLesson(599, "01");
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestLessonNginx test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_nginx.moc"
