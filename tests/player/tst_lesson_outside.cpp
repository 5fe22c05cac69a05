// A lesson from a content server that sends what it should not, in the whole app: markup in
// every text of the lesson document (a tracking picture on this very server, a link, a picture
// of a device file) is shown as the characters it is and asks for nothing; a line whose sound
// cannot be played is passed over and the lesson goes on, heard at a private null sink; the
// record tab turns its button back on that line; and the lesson's next start fetches the broken
// file again, once.
#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "classview.h"
#include "composition.h"
#include "config.h"
#include "download.h"
#include "faultserver.h"
#include "heardmain.h"
#include "itemfinder.h"
#include "learnclassview.h"
#include "lessonrecords.h"
#include "listening.h"
#include "murrin.h"
#include "murrinview.h"
#include "recordprogressgroup.h"
#include "recordview.h"
#include "soundprobe.h"
#include "subgroup.h"
#include "subitemrender.h"
#include "subtitlerows.h"
#include "testsupport.h"
#include "waitfor.h"
#include "wholeapp.h"

using itemfinder::find;
using Line = QPair<int, int>;

namespace {

const QString kBroken = QStringLiteral("murrin/02/sounds/s0_1.mp3");

// What a document's texts say instead of their words: a picture from this server, a link, a
// picture of a device file, and markup of the look.
QString markupFor(const QString &base, const QString &field)
{
    return QStringLiteral("<img src=\"%1track.png?f=%2\"><a href=\"%1link\">tap</a>"
                          "<img src=\"file:///etc/hostname\"><b>%2</b>")
        .arg(base, field);
}

// Every text of the document turned into markup; what names a file, a kind or a state stays.
QJsonValue marked(const QJsonValue &value, const QString &base, const QString &key)
{
    static const QStringList kept{QStringLiteral("status"),   QStringLiteral("url"),
                                  QStringLiteral("code"),     QStringLiteral("type"),
                                  QStringLiteral("mimeType"), QStringLiteral("classNumber")};
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = marked(it.value(), base, it.key());
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(marked(v, base, key));
        return out;
    }
    if (value.isString() && !kept.contains(key))
        return markupFor(base, key + QLatin1Char('-') + value.toString().left(12));
    return value;
}

// Bytes that claim to be an mp3 (an ID3 tag) and hold no sound.
QByteArray brokenSound()
{
    QByteArray junk("ID3\x03\x00\x00\x00\x00\x00\x00", 10);
    for (int i = 0; i < 24000; ++i)
        junk.append(char(0x20 + i % 90));
    return junk;
}

} // namespace

class TestLessonOutside : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    Murrin *m_shell = nullptr;
    soundprobe::SinkMonitor m_sink;
    FaultServer m_server;
    FaultServer m_probe;
    QByteArray m_good;
    QList<Line> m_lines;
    QStringList m_broken;
    QMetaObject::Connection m_lineLog;
    QMetaObject::Connection m_brokenLog;

    QQuickWindow *window() const { return m_shell->window(); }
    MurrinView *home() const
    {
        return qobject_cast<MurrinView *>(find(window(), QStringLiteral("homeScreen")));
    }
    QQuickItem *stack() const { return find(window(), QStringLiteral("screenStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    bool settled() const { return !stack()->property("busy").toBool(); }
    ClassView *lesson() const { return qobject_cast<ClassView *>(m_shell->activeScreen()); }
    LearnClassView *learn() const { return lesson() ? lesson()->learn() : nullptr; }
    QQuickItem *part(const QString &name) const { return find(lesson(), name); }

    bool heard(qsizetype from, int ms = 300, int timeoutMs = 8000)
    {
        return testsupport::waitFor(
            [&] {
                const auto track = m_sink.rmsTrack(listening::WINDOW_MS);
                int loud = 0;
                for (qsizetype i = from / listening::WINDOW; i < track.size(); ++i)
                    loud += track[i] >= listening::SOUND_HEARD ? 1 : 0;
                return loud * listening::WINDOW_MS >= ms;
            },
            timeoutMs);
    }
    Line waitLine(int count, int timeoutMs = 10000)
    {
        if (!testsupport::waitFor([&] { return m_lines.size() >= count; }, timeoutMs))
            return {-1, -1};
        return m_lines.at(count - 1);
    }

    // Opens lesson 02 from the chart in learn mode; the counted full-screen ad, if one comes,
    // is closed as a parent would.
    void openLesson()
    {
        QTRY_VERIFY(settled());
        home()->tabPressed(QStringLiteral("learn"));
        itemfinder::tap(find(window(), QStringLiteral("cell02")));
        testsupport::waitFor([&] { return depth() == 2 || home()->netVisible(); }, 30000);
        QVERIFY2(depth() == 2, qPrintable(m_server.log().join(QLatin1Char(' '))));
        QVERIFY(learn());
        m_lines.clear();
        m_broken.clear();
        disconnect(m_lineLog);
        disconnect(m_brokenLog);
        m_lineLog = connect(learn(), &LearnClassView::playLine, this, [this](quint32 p, quint32 l) {
            m_lines.append({int(p), int(l)});
        });
        m_brokenLog = connect(learn(), &LearnClassView::lineSoundBroken, this,
                              [this](const QString &address) { m_broken.append(address); });
        QQuickItem *ad = find(window(), QStringLiteral("simulatedFullScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(learn()->running() || (ad && itemfinder::shown(ad)), 5000);
        if (!learn()->running()) {
            itemfinder::tap(find(ad, QStringLiteral("simulatedAdClose")));
            QTRY_VERIFY(learn()->running());
        }
        QTRY_VERIFY(settled());
    }
    void backHome()
    {
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
    }

    // Every visible text item under item whose text holds markup: shown as plain text, and at
    // least as wide as its widest line's characters (a rich text draws a tag as a picture or as
    // nothing, far narrower).
    int checkShownLiterally(QQuickItem *item)
    {
        int seen = 0;
        for (QQuickItem *child : item->childItems())
            seen += checkShownLiterally(child);
        if (!item->isVisible() || !item->inherits("QQuickText"))
            return seen;
        const QString text = item->property("text").toString();
        if (!text.contains(QLatin1String("<img")))
            return seen;
        const QString where = item->objectName() + QLatin1String(": ") + text.left(60);
        if (item->property("textFormat").toInt() != 0 /* Text.PlainText */) {
            QTest::qFail(qPrintable(QLatin1String("not plain text: ") + where), __FILE__, __LINE__);
            return seen;
        }
        const QFontMetricsF metrics(item->property("font").value<QFont>());
        double widest = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const double shown = item->implicitWidth();
        if (shown < widest - std::max(2.0, 0.02 * widest))
            QTest::qFail(
                qPrintable(
                    QStringLiteral("drawn %1 wide, its characters %2: %3").arg(shown).arg(widest).arg(where)),
                __FILE__, __LINE__);
        return seen + 1;
    }

private slots:
    void initTestCase()
    {
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();
        QVERIFY(m_probe.listen());
        m_probe.setFile(QStringLiteral("probe"), "up");
        testsupport::setProbe(m_probe.base() + QStringLiteral("probe"), 200, 1000);

        // Lesson 02 comes from a server that records every request.
        QVERIFY(m_server.listen());
        const QString root = QStringLiteral(MURRIN_CONTENT_DIR "/");
        for (QDirIterator it(root + QStringLiteral("murrin/02"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            m_server.setFile(path.mid(root.size()), f.readAll());
        }
        m_good = m_server.file(kBroken);
        QVERIFY(!m_good.isEmpty());
        m_server.setFile(kBroken, brokenSound());
        QFile doc(root + QStringLiteral("murrin/json/600.json"));
        QVERIFY(doc.open(QIODevice::ReadOnly));
        const QJsonValue markedDoc =
            marked(QJsonDocument::fromJson(doc.readAll()).object(), m_server.base(), {});
        m_server.setFile(QStringLiteral("murrin/json/600.json"),
                         QJsonDocument(markedDoc.toObject()).toJson());
        testsupport::setContentServer(m_server.base());

        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        m_shell = m_app->shell();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(!find(window(), QStringLiteral("launchImage"))->isVisible());
        QTRY_VERIFY(find(window(), QStringLiteral("cell02")));
        QVERIFY(m_sink.start());
    }
    void cleanupTestCase()
    {
        m_sink.stop();
        m_app.reset();
        testsupport::setContentServer({});
    }

    void aLineThatCannotBeHeardIsPassedOver()
    {
        openLesson();
        QCOMPARE(waitLine(1), Line(0, 0));
        // The broken line is asked for, cannot be played, and the lesson goes on to the next.
        QCOMPARE(waitLine(2), Line(0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(m_broken.size(), 1, 8000);
        const QString brokenLine =
            learn()->msArray().value(0).toList().value(1).toMap().value(lesson::MP3).toString();
        QCOMPARE(m_broken.first(), brokenLine);
        QCOMPARE(waitLine(3, 5000), Line(0, 2));
        const qsizetype from = m_sink.size();
        QVERIFY2(heard(from), "the line after the broken one was not heard");
        QVERIFY(!learn()->stopBoolean());
        QCOMPARE(m_broken.size(), 1);
        // The subtitle list follows: the third row is the highlighted one.
        QTRY_VERIFY(subtitlerows::rowOf(part(QStringLiteral("subGroup")), 2)->isSelected());
    }

    void markupInTheDocumentIsShownAsText()
    {
        // The lesson screen of the previous case, on picture 0 with its three rows.
        QVERIFY(learn());
        // Paused, so that the list holds still; each row brought into view in turn.
        if (!learn()->stopBoolean())
            itemfinder::tap(part(QStringLiteral("play")));
        QVERIFY(learn()->stopBoolean());
        auto *sub = qobject_cast<SubGroup *>(part(QStringLiteral("subGroup")));
        QVERIFY(sub);
        for (int r = 0; r < 3; ++r) {
            sub->setPlay(r);
            QTRY_VERIFY(subtitlerows::rowOf(sub, r));
            QVERIFY(subtitlerows::rowOf(sub, r)->subTxt().contains(QLatin1String("<img src=\"") +
                                                                   m_server.base()));
        }
        // The record tab shows the line's text too.
        itemfinder::tap(part(QStringLiteral("recordTabButton")));
        QTRY_COMPARE(lesson()->preChoose(), QStringLiteral("record"));
        QQuickItem *recordLine = find(lesson()->record(), QStringLiteral("subLabel"));
        QTRY_VERIFY(recordLine && itemfinder::shown(recordLine));

        // Nothing was asked for but the lesson itself: not the pictures the texts name, not their
        // links, from this server or the device.
        QTest::qWait(1500);
        const QStringList asked = m_server.log();
        for (const QString &path : asked)
            QVERIFY2(path == QLatin1String("murrin/json/600.json") ||
                         path.startsWith(QLatin1String("murrin/02/")),
                     qPrintable(path));
        QVERIFY(!asked.isEmpty());

        // Each text shown as the characters it is: three languages a row, and the record tab's.
        QCOMPARE(checkShownLiterally(recordLine), 1);
        itemfinder::tap(part(QStringLiteral("learnTabButton")));
        QTRY_COMPARE(lesson()->preChoose(), QStringLiteral("learn"));
        int texts = 0;
        for (int r = 0; r < 3; ++r) {
            sub->setPlay(r);
            QTRY_VERIFY(subtitlerows::rowOf(sub, r));
            texts += checkShownLiterally(subtitlerows::rowOf(sub, r));
        }
        QCOMPARE(texts, 9);
    }

    void theRecordTabDoesNotHangOnTheBrokenLine()
    {
        QVERIFY(learn());
        itemfinder::tap(part(QStringLiteral("recordTabButton")));
        QTRY_COMPARE(lesson()->preChoose(), QStringLiteral("record"));
        RecordView *record = lesson()->record();
        QVERIFY(record);
        QSignalSpy broken(record, &RecordView::modelSoundBroken);
        // The second line: its model voice cannot be played; the play button comes back.
        itemfinder::tap(find(record, QStringLiteral("nextRecord")));
        QTRY_VERIFY_WITH_TIMEOUT(broken.count() == 1, 8000);
        RecordProgressGroup *progress = nullptr;
        QTRY_VERIFY(
            (progress = qobject_cast<RecordProgressGroup *>(find(record, QStringLiteral("progressGroup")))));
        QTRY_VERIFY(!progress->musicActive());
        // The next line's model voice is heard.
        const qsizetype from = m_sink.size();
        itemfinder::tap(find(record, QStringLiteral("nextRecord")));
        QVERIFY2(heard(from), "the next line's model voice was not heard");
        itemfinder::tap(part(QStringLiteral("learnTabButton")));
        QTRY_COMPARE(lesson()->preChoose(), QStringLiteral("learn"));
        backHome();
    }

    void theNextStartFetchesTheBrokenFileAgain()
    {
        // The server is mended; the lesson on the device was finished with the broken file.
        QCOMPARE(depth(), 1);
        m_server.setFile(kBroken, m_good);
        m_server.resetCounts();
        openLesson();
        QCOMPARE(m_server.requests(kBroken), 1);
        QCOMPARE(m_server.totalRequests(), 1);
        QCOMPARE(waitLine(1), Line(0, 0));
        // The line that could not be heard is heard now.
        QCOMPARE(waitLine(2), Line(0, 1));
        const qsizetype from = m_sink.size();
        QVERIFY2(heard(from), "the mended line was not heard");
        QCOMPARE(waitLine(3, 8000), Line(0, 2));
        QVERIFY(m_broken.isEmpty());
        backHome();
        // Once whole, it is not fetched again.
        m_server.resetCounts();
        openLesson();
        QCOMPARE(waitLine(1), Line(0, 0));
        QCOMPARE(m_server.totalRequests(), 0);
        backHome();
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestLessonOutside>(argc, argv);
}

#include "tst_lesson_outside.moc"
