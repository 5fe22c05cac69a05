#pragma once

#include <QString>
#include <QStringList>

// The records of a downloaded lesson, as the downloader writes them and the lesson screen, its
// learn tab and its record tab read them. imageUrlArray holds one picture record per picture;
// mp3UrlArray holds per picture a list of line records.
namespace lesson {

// Picture record: the picture file's address, the class video's name, and on picture 0 the key.
inline const QString PICTURE = QStringLiteral("picture");
inline const QString VIDEO = QStringLiteral("video");
inline const QString KEY = QStringLiteral("key");

// Line record: the line's sound file address, its study-language subtitle, and the combined
// subtitle (study language, then the local language and the phonetic line, one per line).
inline const QString MP3 = QStringLiteral("mp3");
inline const QString E_SUB = QStringLiteral("eSub");
inline const QString C_SUB = QStringLiteral("cSub");

// What of a subtitle the screens lay out: no real line comes near these bounds, and a longer text
// (a broken or hostile document) is cut, each line ending in an ellipsis, rather than laid out
// whole at every line and every frame.
inline constexpr qsizetype SHOWN_LINE_CHARS = 500;
inline constexpr qsizetype SHOWN_LINES = 8;
inline QString shownText(const QString &subtitle)
{
    if (subtitle.size() <= SHOWN_LINE_CHARS)
        return subtitle;
    QStringList lines = subtitle.split(u'\n');
    if (lines.size() > SHOWN_LINES) {
        lines.resize(SHOWN_LINES);
        lines.last().append(QChar(0x2026));
    }
    for (QString &line : lines) {
        if (line.size() <= SHOWN_LINE_CHARS)
            continue;
        // Never half of a character written as two.
        line.truncate(line.at(SHOWN_LINE_CHARS - 1).isHighSurrogate() ? SHOWN_LINE_CHARS - 1
                                                                      : SHOWN_LINE_CHARS);
        line.append(QChar(0x2026));
    }
    return lines.join(u'\n');
}

// In the settings store: the list of the lessons on the device, records of the class number
// ("id") and the lesson id ("studyNum"), in class order.
inline const QString HAS_LOAD_ARRAY = QStringLiteral("hasLoadArray");
inline const QString LOADED_CLASS = QStringLiteral("id");
inline const QString LOADED_LESSON = QStringLiteral("studyNum");
// A lesson's line records are kept under its lesson id followed by this word.
inline const QString MP3_URL_ARRAY = QStringLiteral("mp3UrlArray");

} // namespace lesson
