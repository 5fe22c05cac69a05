#pragma once

#include <QString>

namespace home::overrides {

// The chart catalogue read at a first start; empty means the packaged "XML/PngArray.xml".
QString &catalogueFile();

} // namespace home::overrides
