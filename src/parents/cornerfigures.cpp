/*
 * Builds per-letter progress, daily use and the game's best result from entries of a settings
 * store that it reads and never writes. read() joins the list of lessons on the device with each
 * lesson's line records and the keys of stored takes, and the counting methods then work on that
 * snapshot without the store. linesOf() walks the same records for one letter, so its picture and
 * line numbers match those read() counted. takeKeys() and progressKeys() only gather key names for
 * a caller.
 */
#include "cornerfigures.h"

#include <QSet>
#include <QVariantMap>

#include "dailyusekeys.h"
#include "downloadfromserver.h"
#include "gamepair.h"
#include "lessonprogress.h"
#include "lessonrecords.h"
#include "recordview.h"
#include "settingsstore.h"
#include "tracingkeys.h"

namespace {
constexpr int kLetters = 26;

// Index 0 gives "01" and index 25 gives "26"; the leading zero matters because the result is used
// as a lookup key.
QString classOf(int index)
{
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// The lesson id of each class number on the device.
QHash<QString, QString> lessonsOnDevice(SettingsStore *store)
{
    // A later record for the same class number replaces an earlier one, so a letter has at most
    // one lesson.
    QHash<QString, QString> lessons;
    for (const QVariant &entry : store->get(lesson::HAS_LOAD_ARRAY).toList()) {
        const QVariantMap record = entry.toMap();
        const QString classStr = record.value(lesson::LOADED_CLASS).toString();
        const QString id = record.value(lesson::LOADED_LESSON).toString();
        // A record with either field missing or malformed is skipped, and its letter then counts
        // as not on the device.
        if (DownLoadFromServer::isPlainNumber(classStr) && DownLoadFromServer::isPlainNumber(id))
            lessons.insert(classStr, id);
    }
    return lessons;
}

QVariantList lineListsOf(SettingsStore *store, const QString &lessonId)
{
    // Without a lesson id the key would be the bare suffix, so the store is not asked and the
    // letter simply has no lines.
    return lessonId.isEmpty() ? QVariantList() : store->get(lessonId + lesson::MP3_URL_ARRAY).toList();
}
} // namespace

int CornerFigures::started() const
{
    return int(
        std::count_if(letters.cbegin(), letters.cend(), [](const LetterProgress &l) { return l.started(); }));
}

int CornerFigures::finished() const
{
    return int(std::count_if(letters.cbegin(), letters.cend(),
                             [](const LetterProgress &l) { return l.finished(); }));
}

int CornerFigures::takes() const
{
    // Counts takes that match a line of a lesson on the device. Takes left from a lesson no longer
    // there are missing here, though takeKeys() still lists them.
    int n = 0;
    for (const LetterProgress &l : letters)
        n += l.recorded;
    return n;
}

qint64 CornerFigures::chartSeconds() const
{
    qint64 n = 0;
    for (const DayUse &d : days)
        n += d.total();
    return n;
}

bool CornerFigures::empty() const
{
    // Wrong picks need their own test because started() ignores them: a letter can be picked
    // wrongly in the game without being heard, recorded or traced.
    const bool anyWrong = std::any_of(letters.cbegin(), letters.cend(),
                                      [](const LetterProgress &l) { return l.wrongPicks > 0; });
    return started() == 0 && !hasBestTime && !anyWrong && chartSeconds() == 0;
}

CornerFigures CornerFigures::read(SettingsStore *store, QDate today)
{
    CornerFigures figures;
    const QHash<QString, QString> lessons = lessonsOnDevice(store);
    const QVariantMap wrongPicks = store->get(gamerecord::WRONG_PICKS).toMap();
    const QVariantMap stars = store->get(tracingkeys::TRACE_STARS).toMap();
    for (int i = 0; i < kLetters; ++i) {
        LetterProgress letter;
        // The letter and the class number come from the same index, so i = 2 gives "C" and "03".
        letter.letter = QString(QChar(u'A' + i));
        letter.classStr = classOf(i);
        letter.lessonId = lessons.value(letter.classStr);
        letter.heard = store->get(lessonprogress::heardKey(letter.classStr)).toLongLong();
        letter.wrongPicks = wrongPicks.value(letter.letter).toLongLong();
        // Both forms share one map and differ by case: "C" holds the capital's count and "c" the
        // small letter's. Any count above zero earns the star.
        letter.capitalStar = stars.value(letter.letter).toLongLong() > 0;
        letter.smallStar = stars.value(letter.letter.toLower()).toLongLong() > 0;
        // One prefix search per letter, put in a set, replaces a store lookup for every line.
        const QStringList keys = store->keysStartingWith(RecordView::takeKeyPrefix(letter.classStr));
        const QSet<QString> takes(keys.cbegin(), keys.cend());
        const QVariantList pictures = lineListsOf(store, letter.lessonId);
        for (int p = 0; p < pictures.size(); ++p) {
            const QVariantList lines = pictures.at(p).toList();
            letter.lines += int(lines.size());
            // Walking the lines rather than the takes keeps recorded from exceeding lines. Two
            // pictures with 3 and 2 lines and takes at (0, 1) and (1, 0) give 5 lines, 2 recorded.
            for (int l = 0; l < lines.size(); ++l)
                letter.recorded += takes.contains(RecordView::takeKey(letter.classStr, p, l)) ? 1 : 0;
        }
        figures.letters << letter;
    }

    const QVariantMap best = store->get(gamerecord::keyOfRow(gamerecord::GAME_ROW)).toMap();
    figures.bestTime = best.value(gamerecord::TIME).toString();
    // A best time counts only with a positive score and a non-empty text, so an absent record,
    // which reads as an empty map, leaves this false.
    figures.hasBestTime = best.value(gamerecord::SCORE).toLongLong() > 0 && !figures.bestTime.isEmpty();
    figures.bestWrong = best.value(gamerecord::WRONG).toLongLong();

    // Counts down to 0 so that today is appended last; DayListModel takes the last row for today.
    for (int back = dailyuse::CHART_DAYS - 1; back >= 0; --back) {
        DayUse day;
        day.day = today.addDays(-back);
        // The position in MODES decides the slot in seconds, and DayListModel reads the slots by
        // number, so the two orders must stay the same. A missing or negative entry becomes 0.
        for (int m = 0; m < int(day.seconds.size()); ++m)
            day.seconds[size_t(m)] =
                qMax<qint64>(0, store->get(dailyuse::key(day.day, dailyuse::MODES.at(m))).toLongLong());
        figures.days << day;
    }
    return figures;
}

QList<LessonLine> CornerFigures::linesOf(SettingsStore *store, const LetterProgress &letter)
{
    QList<LessonLine> out;
    const QStringList keys = store->keysStartingWith(RecordView::takeKeyPrefix(letter.classStr));
    const QSet<QString> takes(keys.cbegin(), keys.cend());
    const QVariantList pictures = lineListsOf(store, letter.lessonId);
    for (int p = 0; p < pictures.size(); ++p) {
        const QVariantList lines = pictures.at(p).toList();
        for (int l = 0; l < lines.size(); ++l) {
            const QVariantMap record = lines.at(l).toMap();
            LessonLine line;
            // These zero-based positions also form the take's key, so a lesson whose lines are
            // reordered would pair old takes with other lines.
            line.picture = p;
            line.line = l;
            line.text = lesson::shownText(record.value(lesson::E_SUB).toString());
            line.subtitle = lesson::shownText(record.value(lesson::C_SUB).toString());
            line.mp3 = record.value(lesson::MP3).toString();
            line.takeKey = RecordView::takeKey(letter.classStr, p, l);
            line.hasTake = takes.contains(line.takeKey);
            out << line;
        }
    }
    return out;
}

QStringList CornerFigures::takeKeys(SettingsStore *store)
{
    QStringList keys;
    // Searches by class number and not by lesson, so takes are found even for letters whose lesson
    // is not on the device.
    for (int i = 0; i < kLetters; ++i)
        keys += store->keysStartingWith(RecordView::takeKeyPrefix(classOf(i)));
    return keys;
}

QStringList CornerFigures::progressKeys(SettingsStore *store)
{
    QStringList keys;
    // The heard keys and the two maps are listed whether or not they are stored, while the prefix
    // searches below return just the keys that exist.
    for (int i = 0; i < kLetters; ++i)
        keys << lessonprogress::heardKey(classOf(i));
    keys << tracingkeys::TRACE_STARS << gamerecord::WRONG_PICKS;
    keys += store->keysStartingWith(gamerecord::ROW_PREFIX);
    keys += store->keysStartingWith(dailyuse::PREFIX);
    return keys;
}
