#pragma once

#include <QString>

// What tracing keeps in the settings store.
namespace tracingkeys {
// A record from each letter form ("A", "a", ... "z") traced to its end to how many times it was;
// a form in the record has earned its star.
inline const QString TRACE_STARS = QStringLiteral("traceStars");
} // namespace tracingkeys
