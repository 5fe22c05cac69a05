/*
 * Fetches the remote message file once, checks it and writes its settings into the ad controller
 * that owns the object. A sound download is stored and applied; a failed fetch or an unacceptable
 * answer falls back to the last stored file, and then to the built-in second unit set and default
 * style. These paths all end in finish(), which hands the chance of the second unit set to
 * setAdKey(), emits done() and schedules deletion. Settings are therefore in place before the ad
 * network is set up from them.
 */
#include "sendmessage.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <optional>

#include "customadvertise.h"
#include "device.h"
#include "internal/adplatform.h"
#include "internal/adsoverrides.h"
#include "murrin_settings.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcMessage, "murrin.ads.message")

namespace {

// The root's child elements by name, the last of each name, with their attributes.
struct MessageFile {
    QHash<QString, QXmlStreamAttributes> last;
    int news = 0;
};

// All or nothing: an oversized file, a DTD, malformed or truncated XML, or a root without a news
// child gives nullopt, so callers never apply half a file.
std::optional<MessageFile> parse(const QByteArray &xml)
{
    if (xml.size() > SendMessage::MAX_BYTES)
        return std::nullopt;
    QXmlStreamReader reader(xml);
    MessageFile file;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            // Depth 1 is the root and 2 its direct children; a news element nested deeper is
            // ignored. insert() replaces an earlier entry, which is what makes the last of each
            // name win.
            if (++depth == 2) {
                const QString name = reader.name().toString();
                file.last.insert(name, reader.attributes());
                if (name == QLatin1String("news"))
                    ++file.news;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || file.news == 0)
        return std::nullopt;
    return file;
}

// Numbers are unsigned integers; absent, empty or not a number counts as 0.
uint number(const QXmlStreamAttributes &attributes, const char *name)
{
    bool ok = false;
    // " 7 " reads as 7, while "-1", "3.5" and 4294967296 (too large for uint) all fail the
    // conversion and read as 0.
    const uint n = attributes.value(QLatin1String(name)).trimmed().toUInt(&ok);
    return ok ? n : 0;
}

bool flag(const QXmlStreamAttributes &attributes, const char *name)
{
    return number(attributes, name) != 0;
}

} // namespace

SendMessage::SendMessage(const QString &address, CustomAdvertise *target)
    : QObject(target), m_target(target), m_request(ads::overrides::fetchTimeoutMs())
{
    // Without an address nothing is fetched or applied: the object only deletes itself, with
    // neither setAdKey() nor done() being called.
    if (address.isEmpty()) {
        deleteLater();
        return;
    }
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_request.abort();
        fail(QStringLiteral("no whole answer in time"));
    });
    m_deadline.start(ads::overrides::fetchTimeoutMs());
    // A file too large to take fails as soon as that shows, declared or arriving; redirects stay
    // on the server asked.
    m_request.setMaxBytes(MAX_BYTES);
    m_request.get(QUrl(address), [this](const platform::HttpRequest::Answer &answer) { fetched(answer); });
}

bool SendMessage::isAcceptable(const QByteArray &xml)
{
    return parse(xml).has_value();
}

double SendMessage::chanceOf(const QString &rateStyle)
{
    // Keys are case-sensitive: "admob" gives 0.3 but "Admob" 1.0. An unknown style gives 0, and
    // the default styles give 0.3 on an iPhone or iPad and 0.5 elsewhere.
    static const QHash<QString, double> chances{
        {QStringLiteral("admob"), 0.3}, {QStringLiteral("admob1"), 0.0}, {QStringLiteral("AdMob"), 0.5},
        {QStringLiteral("ADMOB"), 0.7}, {QStringLiteral("admob4"), 0.9}, {QStringLiteral("Admob"), 1.0}};
    return chances.value(rateStyle, 0.0);
}

QString SendMessage::defaultRateStyle()
{
    return ads::isIosDevice() ? QStringLiteral("admob") : QStringLiteral("AdMob");
}

bool SendMessage::isUnitId(const QString &id)
{
    static const QRegularExpression form(QStringLiteral("^ca-app-pub-[0-9]{16}/[0-9]{10}$"));
    return form.match(id).hasMatch();
}

void SendMessage::fetched(const platform::HttpRequest::Answer &answer)
{
    // The deadline and the answer can both try to end the fetch; the first to reach finish() wins
    // and the later one is dropped here.
    if (m_finished)
        return;
    if (!answer.ok)
        return fail(answer.error);
    if (!isAcceptable(answer.body))
        return fail(QStringLiteral("not a message file (%1 bytes)").arg(answer.body.size()));
    SettingsStore *store = SettingsStore::shared();
    // Stored only after the check above, so a bad download never replaces the last good file that
    // fail() relies on.
    store->set(SEND_XML, QString::fromUtf8(answer.body));
    store->save();
    finish(chanceOf(apply(answer.body, m_target)));
}

void SendMessage::fail(const QString &why)
{
    if (m_finished)
        return;
    qCInfo(lcMessage) << "message file not taken:" << why;
    // The last good file, if a sound one is kept; else the built-in values.
    const QByteArray stored = SettingsStore::shared()->get(SEND_XML).toString().toUtf8();
    // The stored text is checked again because nothing may have been saved yet; an empty document
    // has no news element and is refused.
    if (isAcceptable(stored))
        return finish(chanceOf(apply(stored, m_target)));
    m_target->setBuiltInSecondSet();
    finish(chanceOf(defaultRateStyle()));
}

void SendMessage::finish(double chance)
{
    // Set before anything is called out, so that a late callback finds the work done. Deletion is
    // deferred because this can run inside a callback of the object's own timer or request.
    m_finished = true;
    m_deadline.stop();
    m_target->setAdKey(chance);
    emit done();
    deleteLater();
}

// Writes the settings into the controller and returns the style name that chanceOf() turns into a
// number. Both callers check the file with isAcceptable() first.
QString SendMessage::apply(const QByteArray &xml, CustomAdvertise *c)
{
    const std::optional<MessageFile> file = parse(xml);
    if (!file)
        return QString();
    const QXmlStreamAttributes news = file->last.value(QStringLiteral("news"));

    c->m_canShowAd = flag(news, "showAd");
    if (platform::Device::isDesktop() || ads::isIosDevice()) {
        c->m_isOpenEstimate = flag(news, "openEstimate");
    } else {
        // On this branch the file can only switch these features off; a missing htmlVideo counts
        // as 0 and so switches it off too.
        if (number(news, "htmlVideo") == 0)
            c->m_htmlVideo = false;
        // The market key serves as an attribute name, so one file can address each market
        // separately. The local must outlive the pointer taken from it. noAd is read after showAd
        // and overrides it.
        const QByteArray key = CustomAdvertise::appstore.toUtf8();
        const char *market = key.constData();
        if (!key.isEmpty()) {
            if (flag(file->last.value(QStringLiteral("noEstimate")), market))
                c->m_isOpenEstimate = false;
            if (flag(file->last.value(QStringLiteral("noAd")), market))
                c->m_canShowAd = false;
            if (flag(file->last.value(QStringLiteral("noShowWeb")), market))
                c->m_showWeb = false;
        }
    }
    // These are plain assignments: an attribute left out becomes false or 0, not the controller's
    // initial value. Only clickRate keeps its former value when absent or 0.
    c->m_openAdReword = flag(news, "openAdReword");
    c->m_childeAd = flag(news, "childAd");
    c->m_canShowScreen = flag(news, "showScreen");
    c->m_clickReword = flag(news, "clickReWord");
    c->m_clickAd = flag(news, "clickAd");
    c->m_showScreenNum = number(news, "showScreenNum");
    if (const uint rate = number(news, "clickRate"))
        c->m_clickRate = rate;
    // The tap-the-banner offer survives with the chance clickRate / 10.
    if (c->m_clickAd && c->m_clickRate <= 10 * ads::uniformDraw()) {
        // With a rate of 3, a draw of 0.25 gives 2.5 and keeps the offer, while 0.5 gives 5 and
        // drops it. A rate of 10 or more always keeps it, as the draw stays below 1.
        c->m_clickAd = false;
        c->m_openAdReword = true;
        c->m_clickReword = false;
    }

    // Remote unit ids count only in the ad network's form.
    auto take = [](const QXmlStreamAttributes &from, const char *name, QString &into) {
        const QString id = from.value(QLatin1String(name)).toString();
        if (isUnitId(id))
            into = id;
    };
    // Each primary id is judged alone: a missing or malformed one leaves the id already held, so a
    // file may replace just the banner.
    if (file->last.contains(QStringLiteral("admob"))) {
        const QXmlStreamAttributes admob = file->last.value(QStringLiteral("admob"));
        take(admob, "bannId", c->m_bannerId);
        take(admob, "screenId", c->m_screenId);
        take(admob, "rewardId", c->m_rewardId);
    }
    // A second set comes as a whole: all three ids sound, or the built-in set of the platform.
    c->setBuiltInSecondSet();
    if (file->last.contains(QStringLiteral("secondAdmob"))) {
        const QXmlStreamAttributes second = file->last.value(QStringLiteral("secondAdmob"));
        const QString banner = second.value(QLatin1String("bannId")).toString();
        const QString screen = second.value(QLatin1String("screenId")).toString();
        const QString reward = second.value(QLatin1String("rewardId")).toString();
        if (isUnitId(banner) && isUnitId(screen) && isUnitId(reward)) {
            c->m_secondBannerId = banner;
            c->m_secondScreenId = screen;
            c->m_secondRewardId = reward;
        }
    }
    // hasAttribute() tells a missing attribute, which keeps the present value, from an empty one,
    // which is passed on.
    if (file->last.contains(QStringLiteral("thirdAd"))) {
        const QXmlStreamAttributes third = file->last.value(QStringLiteral("thirdAd"));
        if (third.hasAttribute(QLatin1String("thirdAdType")))
            c->setThirdAdModel(third.value(QLatin1String("thirdAdType")).toString());
        if (third.hasAttribute(QLatin1String("thirdAdUrl")))
            c->m_thirdAdUrl = third.value(QLatin1String("thirdAdUrl")).toString();
    }
    // Emitted after the last field is written, so that handlers read the complete settings.
    emit c->settingsChanged();
    return news.hasAttribute(QLatin1String("adStyle")) ? news.value(QLatin1String("adStyle")).toString()
                                                       : defaultRateStyle();
}
