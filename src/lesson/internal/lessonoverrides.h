#pragma once

#include <QString>

namespace lesson::overrides {

// The content server the downloader fetches from; empty means the build's setting.
QString &serverBase();
// How long a lesson file or the lesson document may send nothing before it fails (ms).
int &transferTimeoutMs();
// How many lesson files are asked for at once.
constexpr int kTransferWindow = 4;
int &transferWindow();
int &documentTimeoutMs();
// How long a lesson file, or the lesson document, may take in all (ms).
int &transferDeadlineMs();
int &documentDeadlineMs();

} // namespace lesson::overrides
