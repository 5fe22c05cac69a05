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

} // namespace lesson
