/*
 * Puts the usage records through a chain of simulated process starts and checks what is stored and
 * what is posted to a local HTTP server. start() writes a descriptor, resets the singleton,
 * reopens the store and waits for the outcome, while the route handler appends each request to
 * m_posts for the cases to inspect. Qt Test runs the slots in the order of declaration, and the
 * start cases rely on it: the store file, the APPData statics and m_posts carry over, so moving a
 * case changes the counts the next ones expect.
 */
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "alerts.h"
#include "appdata.h"
#include "config.h"
#include "settingsstore.h"
#include "testsupport.h"

namespace {
const QString kCredential = QStringLiteral("dGLddN8iPKp5kMYopS2aVFRmMOJ=");

// One request as the server received it; formId is the last segment of the request path.
struct Post {
    QString formId;
    QByteArray authorization;
    QByteArray contentType;
    QJsonObject body;
};
} // namespace

// A device's starts, as usage records see them: each test case is one process start on the
// same store file, with the app descriptor of the version that start runs.
class TestAppData : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QHttpServer m_server;
    // Stays 0 until initTestCase() listens; later cases build their service addresses from it.
    quint16 m_port = 0;
    QList<Post> m_posts;

    void writeDescriptor(const QString &version)
    {
        QFile f(m_dir.filePath(QStringLiteral("descriptor.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The versionNumber in the foreign namespace is a decoy and the real one is padded with
        // blanks. The first start expects exactly "1.0.0", so a reader that ignores namespaces or
        // does not trim fails there.
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<application xmlns=\"urn:murrin:app-descriptor:1\" xmlns:x=\"urn:other\">\n"
                               "  <id>com.murrin.test</id>\n  <x:versionNumber>9.9.9</x:versionNumber>\n"
                               "  <versionNumber> %1 </versionNumber>\n</application>\n")
                    .arg(version)
                    .toUtf8());
        testsupport::setDescriptor(f.fileName());
    }

    // One start of the app with the given version; waits until its post (if any) was answered.
    APPData *start(const QString &version, bool expectPost)
    {
        writeDescriptor(version);
        // The descriptor is written and the store opened before getInstance(), so that the new
        // instance finds the version and the records of this start.
        testsupport::reset<APPData>();
        SettingsStore::openShared(m_dir.filePath(QStringLiteral("store.sqlite")));
        APPData *data = APPData::getInstance();
        // The spies need an existing instance, so a signal emitted inside getInstance() itself
        // would be missed and the wait below would time out.
        QSignalSpy sent(data, &APPData::sent);
        QSignalSpy failed(data, &APPData::sendFailed);
        // Either outcome ends the wait. QTRY_VERIFY contains a plain return, which does not
        // compile in a function returning a pointer, hence the lambda; on a timeout only the
        // lambda ends. With no post expected there is no signal to wait for, so a stray one gets
        // 200 ms to show up in m_posts.
        if (expectPost)
            [&] { QTRY_VERIFY(sent.count() + failed.count() == 1); }();
        else
            QTest::qWait(200);
        return data;
    }

private slots:
    void initTestCase()
    {
        m_server.route(
            QStringLiteral("/api/v1/forms/<arg>"), QHttpServerRequest::Method::Post,
            [this](const QString &id, const QHttpServerRequest &request) {
                // Recorded before the credential is checked, so a rejected request can be
                // inspected too.
                m_posts.append({id, request.value("Authorization"), request.value("Content-Type"),
                                QJsonDocument::fromJson(request.body()).object()});
                if (request.value("Authorization") != "Basic " + kCredential.toLatin1())
                    return QHttpServerResponse(QHttpServerResponder::StatusCode::Unauthorized);
                return QHttpServerResponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
            });
        // Without a port argument the system picks a free one; 0 means that listening failed.
        m_port = m_server.listen(QHostAddress::LocalHost);
        QVERIFY(m_port);
        testsupport::setFormService(
            {QStringLiteral("http://127.0.0.1:%1/").arg(m_port), kCredential, QStringLiteral("frm123")});
    }

    void firstStartPostsOneDownloadRecord()
    {
        APPData *data = start(QStringLiteral("1.0.0"), true);
        QCOMPARE(APPData::versionNum, QStringLiteral("1.0.0"));
        QCOMPARE(APPData::packgeId, QStringLiteral("com.murrin.test"));
        QCOMPARE(APPData::loginTime, 1u);
        QCOMPARE(data->vesionArray(), QStringList{QStringLiteral("1.0.0")});
        // No part is padded with zeros: "2019-3-7 9:5:3" matches, "2019-03-07 09:05:03" does not.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-([1-9]|1[0-2])-([1-9]|[12]\\d|3[01]) "
                                                  "([0-9]|1\\d|2[0-3]):([0-9]|[1-5]\\d):([0-9]|[1-5]\\d)$"))
                    .match(APPData::installTime)
                    .hasMatch());

        QCOMPARE(m_posts.size(), 1);
        const Post &post = m_posts.first();
        QCOMPARE(post.formId, QStringLiteral("frm123"));
        QCOMPARE(post.authorization, "Basic " + kCredential.toLatin1());
        QCOMPARE(post.contentType, QByteArray("application/json"));
        // The record holds a shorter id than packgeId: com.murrin.test is posted as com.test.
        // There is no field_1 in it.
        QCOMPARE(post.body, (QJsonObject{{QStringLiteral("field_2"), Config::self()->appstore()},
                                         {QStringLiteral("field_3"), QStringLiteral("1.0.0")},
                                         {QStringLiteral("field_4"), QStringLiteral("com.test")}}));

        // Stored before the post went out.
        SettingsStore fresh(m_dir.filePath(QStringLiteral("store.sqlite")));
        // Read through a second store object on the same file, so values held only in the shared
        // store's memory would not pass.
        QCOMPARE(fresh.get(APPData::INSTALL_TIME).toString(), APPData::installTime);
        QCOMPARE(fresh.get(APPData::LOGIN_TIME).toInt(), 1);
    }

    void secondStartCountsWithoutPost()
    {
        // Copied before start() runs, as the static would otherwise be compared with itself.
        const QString installed = APPData::installTime;
        APPData *data = start(QStringLiteral("1.0.0"), false);
        QCOMPARE(APPData::loginTime, 2u);
        QCOMPARE(APPData::installTime, installed);
        QCOMPARE(data->vesionArray(), QStringList{QStringLiteral("1.0.0")});
        // Still the one post of the first case, since m_posts has not been cleared.
        QCOMPARE(m_posts.size(), 1);
    }

    void updateAppendsTheVersionWithoutPost()
    {
        APPData *data = start(QStringLiteral("1.1.0"), false);
        QCOMPARE(APPData::loginTime, 3u);
        QCOMPARE(data->vesionArray(), (QStringList{QStringLiteral("1.0.0"), QStringLiteral("1.1.0")}));
        QCOMPARE(m_posts.size(), 1);
    }

    void goingBackAppendsTheOlderVersionAgain()
    {
        APPData *data = start(QStringLiteral("1.0.0"), false);
        // The list is a history, not a set. A repeated 1.0.0 added nothing in the second start,
        // but after 1.1.0 it differs from the last entry and is appended again.
        QCOMPARE(data->vesionArray(),
                 (QStringList{QStringLiteral("1.0.0"), QStringLiteral("1.1.0"), QStringLiteral("1.0.0")}));
        QCOMPARE(m_posts.size(), 1);
    }

    void sendMessageLeavesOutEmptyTexts()
    {
        // Cleared so that first() below is this message and not the download record.
        m_posts.clear();
        APPData *data = APPData::getInstance();
        QSignalSpy sent(data, &APPData::sent);
        // Text n becomes field_n. The null text in second place yields no field_2 and does not
        // shift "c", which stays field_3.
        data->sendMessage(QStringLiteral("abc123"), {QStringLiteral("a"), QString(), QStringLiteral("c")});
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(m_posts.size(), 1);
        QCOMPARE(m_posts.first().body, (QJsonObject{{QStringLiteral("field_1"), QStringLiteral("a")},
                                                    {QStringLiteral("field_3"), QStringLiteral("c")}}));
    }

    void rejectedCredentialIsNotANetworkFailure()
    {
        testsupport::setFormService({QStringLiteral("http://127.0.0.1:%1/").arg(m_port),
                                     QStringLiteral("d3Jvbmc="), QStringLiteral("frm123")});
        testsupport::reset<APPData>();
        // The store already holds the records of earlier starts, so this start posts nothing and
        // the message below is the one request to wait for.
        APPData *data = start(QStringLiteral("1.0.0"), false);
        QSignalSpy sent(data, &APPData::sent);
        data->sendMessage(QStringLiteral("frm123"), {QStringLiteral("x")});
        // The server answers 401, yet that is an answer: it is reported through sent, and no alert
        // comes up.
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(m_posts.last().authorization, QByteArray("Basic d3Jvbmc="));
        QVERIFY(!Alerts::instance()->shown());
    }

    void firstStartWithoutNetworkAlertsAndGoesOn()
    {
        QTcpServer closed; // a port nobody listens on
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Has to be read before close(), after which serverPort() returns 0.
        const quint16 port = closed.serverPort();
        closed.close();
        testsupport::setFormService(
            {QStringLiteral("http://127.0.0.1:%1/").arg(port), kCredential, QStringLiteral("frm123")});
        // Makes the next start a first one again. The -wal and -shm files belong to the SQLite
        // database and have to go with it, or they would lie beside a new file they do not match.
        QFile::remove(m_dir.filePath(QStringLiteral("store.sqlite")));
        QFile::remove(m_dir.filePath(QStringLiteral("store.sqlite-wal")));
        QFile::remove(m_dir.filePath(QStringLiteral("store.sqlite-shm")));
        // Has to be set up before the start that logs the warning; the case also fails if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("download record not sent")));
        start(QStringLiteral("2.0.0"), true);
        QVERIFY(Alerts::instance()->shown());
        QCOMPARE(Alerts::instance()->text(), QStringLiteral("数据传输错误"));
        // The records were saved first, so the next start does not post again.
        Alerts::instance()->dismiss();
        start(QStringLiteral("2.0.0"), false);
        // The failed start counted as 1, so this one is 2 even though no record was delivered.
        QCOMPARE(APPData::loginTime, 2u);
        QVERIFY(!Alerts::instance()->shown());
    }

    void installTimeText()
    {
        QCOMPARE(APPData::installTimeText(QDateTime(QDate(2019, 3, 7), QTime(9, 5, 3))),
                 QStringLiteral("2019-3-7 9:5:3"));
        // Two-digit parts stay whole, while zero seconds give a single 0.
        QCOMPARE(APPData::installTimeText(QDateTime(QDate(2026, 12, 23), QTime(23, 59, 0))),
                 QStringLiteral("2026-12-23 23:59:0"));
    }
};

QTEST_MAIN(TestAppData)
#include "tst_appdata.moc"
