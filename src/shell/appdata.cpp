/*
 * Reads the app's version and id from an XML descriptor, then brings the install time, start count
 * and version history in the settings store up to date. The descriptor has to come first, because
 * its version is compared with the history and sent in the download record. That record is posted
 * as JSON when no history exists yet, and the outcome is reported by sent() or sendFailed(). Last,
 * the ad settings go to a factory, if one was registered.
 */
#include "appdata.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include "alerts.h"
#include "config.h"
#include "httprequest.h"
#include "internal/shelloverrides.h"
#include "murrin_settings.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcAppData, "murrin.appdata")

QString &shell::overrides::descriptorPath()
{
    static QString path = QStringLiteral(":/app-descriptor.xml");
    return path;
}

APPData::FormService &shell::overrides::formService()
{
    // Returned by reference, so it can be replaced. Do that before the first sendMessage(), which
    // puts the credential into a header it then reuses.
    static APPData::FormService service{QString::fromUtf8(murrin::settings::formBase),
                                        QString::fromUtf8(murrin::settings::formCredential),
                                        QString::fromUtf8(murrin::settings::formId)};
    return service;
}

namespace {
using shell::overrides::descriptorPath;
using shell::overrides::formService;

using AdFactory = std::function<void(const QString &, const QString &, const QString &, const QString &)>;
AdFactory &adFactory()
{
    static AdFactory factory;
    return factory;
}
} // namespace

// Register the factory before APPData is built: the constructor asks for it once, and a later one
// is not called.
void APPData::setAdControllerFactory(AdFactory factory)
{
    adFactory() = std::move(factory);
}

APPData::APPData(murrin::Single<APPData>) : m_per(SettingsStore::shared())
{
    readDescriptor();
    updateRecords();
    createAdController();
}

void APPData::readDescriptor()
{
    QFile file(descriptorPath());
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcAppData) << "app descriptor" << descriptorPath() << "cannot be read";
        return;
    }
    QXmlStreamReader xml(&file);
    QString ns;
    while (xml.readNextStartElement()) {
        if (ns.isNull()) {
            // The descriptor's elements live in the first namespace its root declares.
            const auto decls = xml.namespaceDeclarations();
            // A root without a namespace gives a string that is empty but not null, so the next
            // element is not taken for the root again.
            ns = decls.isEmpty() ? QStringLiteral("") : decls.first().namespaceUri().toString();
            // The root is entered, not skipped, so the loop goes on with its direct children.
            // Other elements are skipped whole, so an "id" nested inside one is not mistaken for
            // the app's.
            continue;
        }
        if (xml.namespaceUri() == ns && xml.name() == QLatin1String("versionNumber"))
            versionNum = xml.readElementText().trimmed();
        else if (xml.namespaceUri() == ns && xml.name() == QLatin1String("id"))
            packgeId = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError())
        qCWarning(lcAppData) << "app descriptor is not valid XML:" << xml.errorString();
}

// Numbers are not padded: 09:07:03 becomes "9:7:3", so these texts do not sort by time.
QString APPData::installTimeText(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(h.hour())
        .arg(h.minute())
        .arg(h.second());
}

void APPData::updateRecords()
{
    if (!m_per->isSet(INSTALL_TIME)) {
        installTime = installTimeText(QDateTime::currentDateTime());
        m_per->set(INSTALL_TIME, installTime);
    } else {
        installTime = m_per->get(INSTALL_TIME).toString();
    }

    // The first start stores 1; a stored 4 becomes 5.
    loginTime = m_per->isSet(LOGIN_TIME) ? m_per->get(LOGIN_TIME).toUInt() + 1 : 1;
    m_per->set(LOGIN_TIME, loginTime);

    bool firstStart = false;
    if (!m_per->isSet(HISTORY_VESION)) {
        m_vesionArray = {versionNum};
        m_per->set(HISTORY_VESION, m_vesionArray);
        firstStart = true;
    } else {
        m_vesionArray = m_per->get(HISTORY_VESION).toStringList();
        // Only the last entry is compared, so returning to an older version adds it a second time.
        if (m_vesionArray.isEmpty() || m_vesionArray.last() != versionNum) {
            m_vesionArray.append(versionNum);
            m_per->set(HISTORY_VESION, m_vesionArray);
        }
    }
    m_per->save();

    // Saved before the post: a device sends its download record at most once.
    if (firstStart)
        sendMessage(formService().recordDownUrlId,
                    {QString(), Config::self()->appstore(), versionNum, QStringLiteral("com.test")});
}

void APPData::sendMessage(const QString &formId, const QStringList &fields)
{
    if (!m_request) {
        m_request = std::make_unique<QNetworkRequest>();
        m_request->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        m_request->setRawHeader("Authorization", "Basic " + formService().credential.toLatin1());
    }
    QJsonObject record;
    // The number follows the position, and empty values are left out without moving the rest: in
    // the download record the first is empty, so the store name still goes to field_2.
    for (int i = 0; i < fields.size(); ++i)
        if (!fields.at(i).isEmpty())
            record.insert(QStringLiteral("field_%1").arg(i + 1), fields.at(i));

    m_request->setUrl(QUrl(formService().base + QStringLiteral("api/v1/forms/") + formId));
    // One requester per record, so a second record never cancels the first.
    auto *post = new platform::HttpRequest(30000, this);
    post->post(*m_request, QJsonDocument(record).toJson(QJsonDocument::Compact),
               [this, post](const platform::HttpRequest::Answer &answer) {
                   // Deletion is deferred, because the requester may still be in use while its
                   // callback runs.
                   post->deleteLater();
                   // Only a failure to reach the service counts; its answer is not examined.
                   if (!answer.reached) {
                       qCWarning(lcAppData) << "download record not sent:" << answer.error;
                       Alerts::instance()->show(QStringLiteral("数据传输错误"));
                       emit sendFailed();
                       return;
                   }
                   emit sent();
               });
}

void APPData::createAdController()
{
    // The ad controller takes the market key, then the message address and the three unit ids.
    if (adFactory())
        adFactory()(Config::self()->getMessageXml(), QString::fromUtf8(murrin::settings::bannerId),
                    QString::fromUtf8(murrin::settings::interstialId),
                    QString::fromUtf8(murrin::settings::rewordId));
}
