/*
 * Presets the storage folder and study language for the inherited download code.
 */
#include "download.h"

DownLoad::DownLoad(murrin::Single<DownLoad>)
{
    filePath = QStringLiteral("Murrin/");
    studyLanguage = 1;
}
