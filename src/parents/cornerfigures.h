#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class SettingsStore;

// What the child has done with one letter, as the settings store holds it.
struct LetterProgress {
    QString letter;   // "A" to "Z"
    QString classStr; // "01" to "26"
    // The letter's lesson id when its lesson is on the device; empty otherwise.
    QString lessonId;
    qint64 heard = 0;         // times the lesson was heard to its end
    int lines = 0;            // lines of the lesson (0 while it is not on the device)
    int recorded = 0;         // lines with a stored take
    bool capitalStar = false; // the capital traced to its end at least once
    bool smallStar = false;
    qint64 wrongPicks = 0; // wrong answers charged to the letter in the game

    bool onDevice() const { return !lessonId.isEmpty(); }
    // Heard, recorded or traced at all.
    bool started() const { return heard > 0 || recorded > 0 || capitalStar || smallStar; }
    // Heard to the end, every line recorded and both forms traced.
    bool finished() const { return heard > 0 && lines > 0 && recorded >= lines && capitalStar && smallStar; }
};

// One day of use: the seconds spent in each mode (in the order of dailyuse::MODES).
struct DayUse {
    QDate day;
    std::array<qint64, 4> seconds{};
    qint64 total() const { return seconds[0] + seconds[1] + seconds[2] + seconds[3]; }
};

// One line of a letter's lesson, with its stored take if there is one.
struct LessonLine {
    int picture = 0;
    int line = 0;
    QString text;     // the study-language line
    QString subtitle; // the combined subtitle (the line, its translation, its sounds)
    QString mp3;      // the model voice's address
    QString takeKey;  // where its take is kept
    bool hasTake = false;
};

// Every figure the parents' corner shows, read from the settings store in one go. Takes are
// counted by their keys: no take's samples are read.
struct CornerFigures {
    QList<LetterProgress> letters; // 26, in letter order
    QList<DayUse> days;            // the chart's days, oldest first, today last
    bool hasBestTime = false;
    QString bestTime;     // the game's best time text ("01分05秒")
    qint64 bestWrong = 0; // wrong answers of that game

    int started() const;
    int finished() const;
    int takes() const;
    qint64 chartSeconds() const;
    // Nothing to show yet: no letter started, no game record or wrong answer, no use in the chart.
    bool empty() const;

    static CornerFigures read(SettingsStore *store, QDate today);
    // The lines of a letter's lesson (none while it is not on the device), with their takes.
    static QList<LessonLine> linesOf(SettingsStore *store, const LetterProgress &letter);
    // Every stored take of every letter.
    static QStringList takeKeys(SettingsStore *store);
    // Every progress mark (not the takes, not the lessons): heard counts, tracing stars, game
    // records and wrong answers, minutes of use.
    static QStringList progressKeys(SettingsStore *store);
};
