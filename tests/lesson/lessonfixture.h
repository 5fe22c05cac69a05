#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVariantList>
#include <QXmlStreamReader>
#include <optional>

#include "assets.h"
#include "chartlist.h"
#include "config.h"
#include "download.h"
#include "faultserver.h"
#include "httpnet.h"
#include "settingsstore.h"

namespace fixture {

// Pads 7 to "07"; 27 and longer numbers pass through unchanged.
inline QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The chart as the catalogue builds it: 26 letter cells in 14 rows, then the video row.
inline QVariantList chartRows()
{
    // The groups add up to 26, and none may exceed 3, the length of the two name arrays. slotOf()
    // searches by the same slot spellings.
    const int groups[] = {1, 3, 1, 2, 1, 2, 3, 2, 2, 2, 1, 2, 3, 1};
    const char *slots_[] = {"frist", "second", "third"};
    const char *pictures[] = {"fSource", "sSource", "tSource"};
    QVariantList rows;
    int n = 1;
    for (int cells : groups) {
        QVariantMap row;
        // The slot index restarts in each row while n runs on. Row 0 holds n = 1 (class 599,
        // A.flv), row 1 holds 2 to 4 (classes 600 to 602), and the last cell is 26 (class 624,
        // Z.flv).
        for (int s = 0; s < cells; ++s, ++n) {
            const QString slot = QLatin1String(slots_[s]);
            row.insert(QLatin1String(pictures[s]), QStringLiteral("Asset/PngList/%1.png").arg(twoDigits(n)));
            row.insert(slot, twoDigits(n));
            row.insert(slot + QStringLiteral("Num"), n);
            row.insert(slot + QStringLiteral("Alpha"), 0.3);
            row.insert(slot + QStringLiteral("Class"), 598 + n);
            row.insert(slot + QStringLiteral("Video"), QString(QChar(u'A' + n - 1)) + QStringLiteral(".flv"));
        }
        rows.append(row);
    }
    rows.append(QVariantMap{{"fSource", "Asset/PngList/video.png"},
                            {"fristNum", 27},
                            {"fristAlpha", 1},
                            {"describe", "123"},
                            {"videoUrl", "v1/ABC.flv"}});
    return rows;
}

// Row and slot of a lesson id in chartRows().
inline QPair<int, QString> slotOf(int lessonId)
{
    const QVariantList rows = chartRows();
    for (int i = 0; i < rows.size(); ++i)
        for (const char *s : {"frist", "second", "third"})
            if (rows.at(i).toMap().value(QLatin1String(s) + QStringLiteral("Class")).toInt() == lessonId)
                return {i, QLatin1String(s)};
    return {-1, {}};
}

// Both texts are trimmed; one whose element is absent stays empty.
struct ClassEntry {
    QString key;
    QString video;
};

// The packaged class-addition document, parsed independently of the downloader.
inline QString classAdditionPath()
{
    return platform::Assets::path(QStringLiteral("XML/classAddition.xml"));
}

// Entries keep document order, duplicates included. A file that can't be opened gives an empty
// list, just like a document without entries, so callers should check for that.
inline QList<ClassEntry> classEntries()
{
    QFile file(classAdditionPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<ClassEntry> entries;
    while (xml.readNextStartElement()) {
        // Continuing without skipping steps into this element, so the next read returns its first
        // child. Other unknown elements are skipped whole.
        if (xml.name() == QLatin1String("xml"))
            continue;
        if (xml.name() != QLatin1String("stuClass")) {
            xml.skipCurrentElement();
            continue;
        }
        ClassEntry e;
        // Ends at the closing tag of stuClass, which leaves the reader placed for the next
        // sibling.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("key"))
                e.key = xml.readElementText().trimmed();
            else if (xml.name() == QLatin1String("video"))
                e.video = xml.readElementText().trimmed();
            else
                xml.skipCurrentElement();
        }
        entries.append(e);
    }
    return entries;
}

// One lesson on the test server: per picture a number of lines, each with a sound in
// languages 2 and 1 (study language second, so the first match is taken) and three subtitles.
struct Lesson {
    int id = 599;
    QString classStr = QStringLiteral("01");
    QList<int> lines{2, 2};
    // The neighbours the document names; unset: the chart's (none before 01 and after 26).
    std::optional<QVariant> next;
    std::optional<QVariant> previous;
    int fileSize = 6000;

    // Picture and line count from zero, so the first default sound is murrin/01/sound/en_0_0.mp3.
    QString soundPath(int p, int l) const
    {
        return QStringLiteral("murrin/%1/sound/en_%2_%3.mp3").arg(classStr).arg(p).arg(l);
    }
    QString picturePath(int p) const
    {
        return QStringLiteral("murrin/%1/image/pic_%2.png").arg(classStr).arg(p);
    }
    QString documentPath() const { return QStringLiteral("murrin/json/%1.json").arg(id); }
    QString eSub(int p, int l) const { return QStringLiteral("Line %1.%2 of %3").arg(p).arg(l).arg(id); }
    // Joins the subtitles that content() gives for languages 1, 2 and 5, one per row; language 3
    // is left out. For p = 0 and l = 1 the middle row carries 1 and the last row 0.
    QString cSub(int p, int l) const
    {
        return eSub(p, l) + QStringLiteral("\n第%1行\n/laɪn %2/").arg(l).arg(p);
    }
    // Equals the size of order(): pictures plus sounds, without the JSON document.
    int files() const
    {
        int n = int(lines.size());
        for (int c : lines)
            n += c;
        return n;
    }
    // Server paths in the order the downloader must ask for them.
    QStringList order() const
    {
        // All sounds come before any picture. The default gives en_0_0, en_0_1, en_1_0, en_1_1,
        // pic_0, pic_1.
        QStringList out;
        for (int p = 0; p < lines.size(); ++p)
            for (int l = 0; l < lines.at(p); ++l)
                out << soundPath(p, l);
        for (int p = 0; p < lines.size(); ++p)
            out << picturePath(p);
        return out;
    }

    QJsonObject content() const
    {
        QJsonArray slides;
        for (int p = 0; p < lines.size(); ++p) {
            QJsonArray dialogLines;
            for (int l = 0; l < lines.at(p); ++l) {
                auto sound = [](int lang, const QString &url) {
                    return QJsonObject{{"language", QJsonObject{{"langId", lang}}},
                                       {"library", QJsonObject{{"url", url}}}};
                };
                auto sub = [](int lang, const QString &text) {
                    return QJsonObject{{"language", QJsonObject{{"langId", lang}}}, {"subtitle", text}};
                };
                const QString prefix = QStringLiteral("/sound/");
                dialogLines.append(
                    QJsonObject{{"dialogLineSounds",
                                 QJsonArray{sound(2, prefix + QStringLiteral("zh_%1_%2.mp3").arg(p).arg(l)),
                                            sound(1, prefix + QStringLiteral("en_%1_%2.mp3").arg(p).arg(l))}},
                                {"dialogLineSubtitles",
                                 QJsonArray{sub(1, eSub(p, l)), sub(2, QStringLiteral("第%1行").arg(l)),
                                            sub(3, "ignored"), sub(5, QStringLiteral("/laɪn %1/").arg(p))}}});
            }
            slides.append(
                QJsonObject{{"library", QJsonObject{{"url", QStringLiteral("/image/pic_%1.png").arg(p)}}},
                            {"dialogLines", dialogLines},
                            {"extra", "kept"}});
        }
        QJsonObject c{{"slides", slides}, {"title", QStringLiteral("Lesson %1").arg(id)}};
        const int n = classStr.toInt();
        c.insert("nextLessonId",
                 QJsonValue::fromVariant(next.value_or(n < 26 ? QVariant(id + 1) : QVariant())));
        c.insert("previousLessonId",
                 QJsonValue::fromVariant(previous.value_or(n > 1 ? QVariant(id - 1) : QVariant())));
        return c;
    }
    QByteArray document() const
    {
        return QJsonDocument(QJsonObject{{"status", "success"}, {"content", content()}}).toJson();
    }

    void serve(FaultServer &server) const
    {
        server.setFile(documentPath(), document());
        QRandomGenerator random{quint32(id)};
        for (const QString &path : order()) {
            QByteArray bytes(fileSize + int(random.bounded(2000)), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            // Each begins as its kind does: an MP3 frame, a PNG signature.
            const QByteArray head =
                path.endsWith(".mp3") ? QByteArray("\xFF\xF3\x64\xC4") : QByteArray("\x89PNG\r\n\x1a\n");
            bytes.replace(0, head.size(), head);
            server.setFile(path, bytes);
        }
        // The other language's sounds exist too; they must never be asked for.
        for (int p = 0; p < lines.size(); ++p)
            for (int l = 0; l < lines.at(p); ++l)
                server.setFile(QStringLiteral("murrin/%1/sound/zh_%2_%3.mp3").arg(classStr).arg(p).arg(l),
                               "zh");
    }
};

// The files were asked for in queue order, each once, with at most `window` of them asked for
// at a time (side by side they may reach the server a little out of order). Empty when so,
// else what went wrong.
inline QString askedInOrder(const QStringList &log, const QStringList &order, int window)
{
    if (log.size() != order.size() || QSet<QString>(log.cbegin(), log.cend()).size() != order.size())
        return QStringLiteral("asked for %1 files, expected %2 once each: %3")
            .arg(log.size())
            .arg(order.size())
            .arg(log.join(QLatin1Char(' ')));
    for (qsizetype at = 0; at < log.size(); ++at) {
        const qsizetype place = order.indexOf(log.at(at));
        if (place < 0 || qAbs(place - at) >= window)
            return QStringLiteral("%1 asked for at %2, its place is %3").arg(log.at(at)).arg(at).arg(place);
    }
    return {};
}

// Lets the requests that a stopped download had already sent reach the server.
inline void settle(const FaultServer &server, int quietMs = 100)
{
    int seen = -1;
    while (seen != server.totalRequests()) {
        seen = server.totalRequests();
        QTest::qWait(quietMs);
    }
}

// An unreadable file and an empty one both give an empty array.
inline QByteArray readUrl(const QVariant &url)
{
    QFile file(QUrl(url.toString()).toLocalFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Spins the event loop until one of the spies has fired or the time is up.
inline bool waitAny(std::initializer_list<QSignalSpy *> spies, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    // Looks at recorded signals, so one that fired before the call counts at once. Clear a spy
    // first to wait for a new signal.
    auto any = [&] {
        for (QSignalSpy *s : spies)
            if (!s->isEmpty())
                return true;
        return false;
    };
    while (!any() && !deadline.hasExpired())
        QTest::qWait(5);
    // Checked again instead of trusting the deadline, so a signal that arrives during the last
    // wait still counts as success.
    return any();
}

} // namespace fixture
