#pragma once

#include <QString>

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

// In the settings store: the list of the lessons on the device, records of the class number
// ("id") and the lesson id ("studyNum"), in class order.
inline const QString HAS_LOAD_ARRAY = QStringLiteral("hasLoadArray");
inline const QString LOADED_CLASS = QStringLiteral("id");
inline const QString LOADED_LESSON = QStringLiteral("studyNum");
// A lesson's line records are kept under its lesson id followed by this word.
inline const QString MP3_URL_ARRAY = QStringLiteral("mp3UrlArray");

} // namespace lesson
