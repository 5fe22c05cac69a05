#pragma once
// A settings store seeded with what a child leaves behind: lessons on the device (their line
// lists from the content tree), takes, lessons heard to the end, tracing stars, game records and
// wrong answers, and minutes of use per day and mode, written as the app's modules write them.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtEndian>
#include <cmath>

#include "dailyusekeys.h"
#include "gamepair.h"
#include "lessonprogress.h"
#include "lessonrecords.h"
#include "recordfixture.h"
#include "recordview.h"
#include "settingsstore.h"
#include "tracingkeys.h"

namespace cornerseed {

inline QString classOf(int letter) // 0 for A
{
    return QStringLiteral("%1").arg(letter + 1, 2, 10, QLatin1Char('0'));
}
inline QString lessonOf(int letter)
{
    return QString::number(599 + letter);
}

// The letter's lesson on the device, as the downloader leaves a finished one; its lines.
inline int lesson(SettingsStore *store, int letter)
{
    const QString id = lessonOf(letter);
    const recordfixture::Lists lists = recordfixture::fromContent(id.toInt(), classOf(letter));
    QVariantList loaded = store->get(lesson::HAS_LOAD_ARRAY).toList();
    const QVariantMap entry{{lesson::LOADED_CLASS, classOf(letter)}, {lesson::LOADED_LESSON, id}};
    if (!loaded.contains(entry))
        loaded.append(entry);
    std::sort(loaded.begin(), loaded.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(lesson::LOADED_CLASS).toString() <
               b.toMap().value(lesson::LOADED_CLASS).toString();
    });
    store->set(lesson::HAS_LOAD_ARRAY, loaded);
    store->set(id + lesson::MP3_URL_ARRAY, lists.lines);
    store->set(id + QStringLiteral("imageUrlArray"), lists.pictures);
    store->set(id + QStringLiteral("loadFinish"), QStringLiteral("finish"));
    int lines = 0;
    for (const QVariant &p : lists.lines)
        lines += int(p.toList().size());
    return lines;
}

// A take's samples as the recorder keeps them: a tone of the given length, 32-bit big-endian
// floats at 44,100 a second.
inline QByteArray takeSamples(double seconds, double frequency = 330)
{
    const int n = int(seconds * 44100);
    QByteArray out(n * 4, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        qToBigEndian<float>(float(0.4 * std::sin(2 * M_PI * frequency * i / 44100.0)), out.data() + 4 * i);
    return out;
}

inline void take(SettingsStore *store, int letter, int picture, int line, const QByteArray &samples)
{
    const quint32 times = quint32(samples.size() / 4 / 4410);
    store->set(RecordView::takeKey(classOf(letter), picture, line),
               QVariantMap{{RecordView::RECORD_BYTE, samples}, {RecordView::TIMES, times}});
}

inline void heard(SettingsStore *store, int letter, qint64 times)
{
    store->set(lessonprogress::heardKey(classOf(letter)), times);
}

// Letter forms ("A", "a") traced to their end, how many times each.
inline void stars(SettingsStore *store, const QVariantMap &traced)
{
    store->set(tracingkeys::TRACE_STARS, traced);
}

inline void wrongPicks(SettingsStore *store, const QVariantMap &picks)
{
    store->set(gamerecord::WRONG_PICKS, picks);
}

inline void bestGame(SettingsStore *store, qint64 score, const QString &time, qint64 wrong)
{
    store->set(gamerecord::keyOfRow(gamerecord::GAME_ROW),
               QVariantMap{{gamerecord::SCORE, score}, {gamerecord::TIME, time}, {gamerecord::WRONG, wrong}});
}

// Seconds of use of a day in a mode ("video", "learn", "game", "write").
inline void use(SettingsStore *store, QDate day, const QString &mode, qint64 seconds)
{
    store->set(dailyuse::key(day, mode), seconds);
}

// The full store of a long-used device: 26 lessons, `takes` takes of `seconds` each spread over
// them line by line, every lesson heard, every capital traced and two smalls in three, every
// letter charged a wrong answer, and `days` days of use before today in all four modes.
inline void full(SettingsStore *store, QDate today, int takes = 300, int days = 365, double seconds = 2.0)
{
    const QByteArray samples = takeSamples(seconds);
    int left = takes;
    QVariantMap picks, traced;
    for (int letter = 0; letter < 26; ++letter) {
        lesson(store, letter);
        heard(store, letter, 1 + letter % 3);
        const QString capital(QChar(u'A' + letter));
        picks.insert(capital, 1 + letter % 4);
        traced.insert(capital, 1 + letter % 2);
        if (letter % 3 != 0)
            traced.insert(capital.toLower(), 1);
    }
    stars(store, traced);
    for (int letter = 0; letter < 26 && left > 0; ++letter) {
        const QVariantList pictures = store->get(lessonOf(letter) + lesson::MP3_URL_ARRAY).toList();
        for (int p = 0; p < pictures.size() && left > 0; ++p)
            for (int l = 0; l < pictures.at(p).toList().size() && left > 0; ++l, --left)
                take(store, letter, p, l, samples);
    }
    wrongPicks(store, picks);
    bestGame(store, 95, QStringLiteral("01分35秒"), 2);
    for (int d = 0; d < days; ++d)
        for (int m = 0; m < dailyuse::MODES.size(); ++m)
            use(store, today.addDays(-d), dailyuse::MODES.at(m), 60 * ((d + m) % 9));
}

} // namespace cornerseed
