#pragma once
// The whole app started afresh on a simulated phone, as the executable starts it, for the
// programs that take its pictures.

#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <memory>

#include "appdata.h"
#include "composition.h"
#include "testsupport.h"

namespace screenshots {

// A first start on the phone `model` ("4", "6", "x", "pad"): every start value, the usage records
// and the ad controller made anew, the window shown. Null when the app does not come up.
inline std::unique_ptr<murrin::Composition> startApp(const QString &model)
{
    testsupport::resetConfig();
    testsupport::setPhoneModel(model);
    testsupport::resetAds();
    testsupport::reset<APPData>();
    auto app = std::make_unique<murrin::Composition>();
    if (!app->start() || !QTest::qWaitForWindowExposed(app->window()))
        return nullptr;
    return app;
}

} // namespace screenshots
