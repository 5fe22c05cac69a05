/*
 * Fills the letter chart either from the list kept in the settings store or, when there is none,
 * from the catalogue file. load() hands Config a list straight away; on a first start it is empty,
 * and readFile() later appends to that same object. buildRows() turns the XML into one record per
 * <assets> element, and the finished list is stored only after the whole text has parsed. The
 * loaded signal comes from readFile() alone, so a restored list is recognised by restored()
 * instead.
 */
#include "chartcatalogue.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTimer>
#include <QXmlStreamReader>

#include "appdata.h"
#include "assets.h"
#include "chartlist.h"
#include "chartslots.h"
#include "config.h"
#include "internal/homeoverrides.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcCatalogue, "murrin.home.catalogue")

QString &home::overrides::catalogueFile()
{
    // Returned by reference, so assigning to the result changes the path readFile() uses.
    static QString path;
    return path;
}

ChartCatalogue::ChartCatalogue(const QList<quint32> &classIdArray, QObject *parent)
    : QObject(parent), m_classIdArray(classIdArray)
{
}

QString ChartCatalogue::storeKey()
{
    return QStringLiteral("pngArray") + APPData::versionNum;
}

int ChartCatalogue::rowKind(const QVariantMap &record)
{
    // Looks for the third picture first, since a row of three has the second one too. A record
    // with neither counts as one cell.
    if (record.contains(chart::pictureKey(2)))
        return 3;
    if (record.contains(chart::pictureKey(1)))
        return 2;
    return 1;
}

bool ChartCatalogue::buildRows(const QByteArray &xml, const QList<quint32> &classIdArray, QVariantList *rows,
                               QString *error)
{
    // Rows gather here and reach the caller only on success, so an error halfway leaves *rows
    // untouched.
    QVariantList built;
    QXmlStreamReader reader(xml);
    // Counts cells across rows, from 1: after a row of three, the next row starts at 4.
    quint32 n = 1;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        // Text, comments and end tags are passed over; only opening tags matter.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!sawRoot) {
            if (reader.name() != QLatin1String("xml")) {
                reader.raiseError(QStringLiteral("the root element is <%1>, not <xml>").arg(reader.name()));
                break;
            }
            sawRoot = true;
            continue;
        }
        if (reader.name() != QLatin1String("assets")) {
            // Skips the whole element, so an <assets> nested inside it is not taken for a row.
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        auto attribute = [&attributes](const char *name) {
            return attributes.value(QLatin1String(name)).toString();
        };
        QVariantMap record;
        for (const chart::Slot &slot : chart::kSlots) {
            // The catalogue file names its attributes as the record names its keys.
            const QString picture = attribute(slot.picture);
            // An absent attribute reads as empty too; such a slot gets no keys and uses up no
            // number.
            if (picture.isEmpty())
                continue;
            const QString prefix = QLatin1String(slot.prefix);
            record.insert(QLatin1String(slot.picture), picture);
            record.insert(chart::classNumberKey(prefix), Config::classNumber(int(n)));
            record.insert(chart::numKey(prefix), n);
            // Every letter cell starts with the empty mark.
            record.insert(chart::alphaKey(prefix), chart::kMarkEmpty);
            // The table has one id per letter; later cells get none.
            if (n <= quint32(classIdArray.size()))
                record.insert(chart::classKey(prefix), classIdArray.at(int(n) - 1));
            record.insert(chart::videoKey(prefix), attribute(slot.videoAttribute));
            ++n;
        }
        const QString source = attribute("source");
        if (!source.isEmpty()) {
            const QString first = chart::prefix(0);
            // This row takes the current number without advancing it: after 26 letter cells it
            // gets 27.
            record.insert(chart::numKey(first), n);
            record.insert(chart::pictureKey(0), source);
            record.insert(chart::DESCRIBE, attribute("describe"));
            record.insert(chart::VIDEO_URL, attribute("videoUrl"));
            record.insert(chart::alphaKey(first), chart::kMarkFull);
        }
        built.append(record);
        // Moves past the end tag, so nothing inside a row is read as another row.
        reader.skipCurrentElement();
    }
    if (!reader.hasError() && !sawRoot)
        reader.raiseError(QStringLiteral("no <xml> element"));
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return false;
    }
    if (rows)
        *rows = built;
    return true;
}

void ChartCatalogue::load()
{
    const QString key = storeKey();
    SettingsStore *per = Config::per();
    // The value is either a live ChartList, used as it is, or plain rows, which are wrapped in a
    // new list and put back under the same key.
    const QVariant stored = per->get(key);
    // The list of this version, kept from an earlier start: that very list, marks included.
    if (auto *live = qobject_cast<ChartList *>(stored.value<QObject *>())) {
        m_list = live;
    } else if (stored.typeId() == QMetaType::QVariantList) {
        m_list = new ChartList(stored.toList(), Config::self());
        per->setLive(key, m_list, false);
    }
    if (m_list) {
        m_restored = true;
        Config::self()->setAc(m_list);
        return;
    }
    m_list = new ChartList(Config::self());
    // Config gets the list while it is still empty; readFile() must append to this object, not
    // replace it.
    Config::self()->setAc(m_list);
    // The chart shows no rows until the file has been read.
    QTimer::singleShot(0, this, &ChartCatalogue::readFile);
}

void ChartCatalogue::readFile()
{
    const QString path = home::overrides::catalogueFile().isEmpty() ? platform::Assets::path(CATALOGUE_FILE)
                                                                    : home::overrides::catalogueFile();
    QFile file(path);
    QVariantList rows;
    QString error;
    bool ok = false;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else
        ok = buildRows(file.readAll(), m_classIdArray, &rows, &error);
    if (!ok) {
        // Nothing is stored, so the next start reads the file again.
        qCCritical(lcCatalogue).noquote() << "the chart catalogue" << path << "cannot be used:" << error;
        emit loaded(false);
        return;
    }
    // Reached only when the whole file parsed, so a broken catalogue never shows part of the
    // chart.
    for (const QVariant &row : std::as_const(rows))
        m_list->append(row.toMap());
    SettingsStore *per = Config::per();
    // Stored after the rows are in; an empty list kept under this key would be restored at the
    // next start and the file not read.
    per->setLive(storeKey(), m_list);
    per->save();
    emit loaded(true);
}
