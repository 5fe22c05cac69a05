#pragma once

#include <QString>

// What lesson playback keeps in the settings store about the child's listening.
namespace lessonprogress {

// How often the lesson of a class number ("01" to "26") was heard to the end of its last line: a
// whole number; absent until the first time. Empty for a class number that is not two digits.
inline QString heardKey(const QString &classStr)
{
    if (classStr.size() != 2 || !classStr.at(0).isDigit() || !classStr.at(1).isDigit())
        return {};
    return classStr + QStringLiteral("heardToEnd");
}

} // namespace lessonprogress
