// The letter chart's catalogue: built from the packaged file, kept in the real settings store,
// restored with its marks, rebuilt for a new version, and a broken file giving an empty chart.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "appdata.h"
#include "assets.h"
#include "chartcatalogue.h"
#include "chartlist.h"
#include "config.h"
#include "murrinview.h"
#include "settingsstore.h"
#include "testsupport.h"

namespace {
// A parse failure is only logged, and the list comes back empty. Callers therefore check the row
// count, or would fail when taking a row from it.
QVariantList rowsOf(const QByteArray &xml)
{
    QVariantList rows;
    QString error;
    if (!ChartCatalogue::buildRows(xml, MurrinView::classIdArray, &rows, &error))
        qWarning() << error;
    return rows;
}

// Gives an empty array when the file cannot be opened. buildRows() refuses empty input, so a
// missing packaged file shows up as zero rows instead of fifteen.
QByteArray packaged()
{
    QFile file(platform::Assets::path(ChartCatalogue::CATALOGUE_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The cases share process-wide state: the store handle, Config, the version string and the
// catalogue path. init() puts back the store file, version and path, and start() renews the handle
// and Config, so a case must call start() before it looks at the chart.
class TestCatalogue : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString storePath() const { return m_dir.filePath(QStringLiteral("store.sqlite")); }

    // A start of the app: a fresh store handle on the same file, Config at its start values.
    ChartCatalogue *start(QObject *owner)
    {
        // Handle and Config are both replaced before the catalogue is made. Whatever load() then
        // restores can only have come from the file on disk, not from memory left by an earlier
        // start.
        SettingsStore::openShared(storePath());
        testsupport::resetConfig();
        // The owner is the QObject parent, so the catalogue dies with it. Putting the owner in an
        // inner scope is how a case ends one run of the app before starting the next.
        auto *catalogue = new ChartCatalogue(MurrinView::classIdArray, owner);
        // restored() can be asked as soon as this returns, but reading the file finishes later,
        // from the event loop. That is why a spy attached after start() still catches loaded.
        catalogue->load();
        return catalogue;
    }

private slots:
    void init()
    {
        // init() runs before each data row too, so no row sees a list stored by the one before. On
        // the first run there is nothing to remove and the result is ignored.
        QFile::remove(storePath());
        // The version is part of the storage key, "pngArray2.1.0" here. A case that changes it
        // would otherwise make later cases look under the wrong key.
        APPData::versionNum = QStringLiteral("2.1.0");
        testsupport::setCatalogueFile({});
    }

    void packagedFileGivesFifteenRowsInLetterOrder()
    {
        const QVariantList rows = rowsOf(packaged());
        QCOMPARE(rows.size(), 15);
        // The kinds add up to 27: the 26 letter cells plus the closing video row, which counts as
        // kind 1 without having a letter cell.
        const QList<int> kinds = {1, 3, 1, 2, 1, 2, 3, 2, 2, 2, 1, 2, 3, 1, 1};
        QString letters;
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap row = rows.at(i).toMap();
            QCOMPARE(ChartCatalogue::rowKind(row), kinds.at(i));
            for (const char *slot : {"frist", "second", "third"}) {
                const QString s = QLatin1String(slot);
                // The kind alone does not prove that a slot is filled: the last row is kind 1 but
                // has no "frist" key, so the keys themselves are asked.
                if (!row.contains(s))
                    continue;
                const quint32 n = row.value(s + QStringLiteral("Num")).toUInt();
                QCOMPARE(row.value(s).toString(), Config::classNumber(int(n)));
                // Lesson ids follow the running number: cell 1 has 599, cell 26 has 624.
                QCOMPARE(row.value(s + QStringLiteral("Class")).toUInt(), 598 + n);
                QCOMPARE(row.value(s + QStringLiteral("Alpha")).toDouble(), 0.3);
                letters += row.value(s + QStringLiteral("Video")).toString().left(1);
            }
        }
        // The first letters of the video names, joined in row and slot order, catch a missing,
        // doubled or misplaced cell in one comparison.
        QCOMPARE(letters, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }

    void runningNumbersCountAcrossRows()
    {
        // Row 0 has a single cell, 01, so this three-cell row carries on with 02, 03 and 04. Its
        // middle cell is number 3, lesson 598 + 3 = 601.
        const QVariantMap second = rowsOf(packaged()).at(1).toMap();
        QCOMPARE(second.value(QStringLiteral("fSource")).toString(), QStringLiteral("Asset/PngList/02.png"));
        QCOMPARE(second.value(QStringLiteral("second")).toString(), QStringLiteral("03"));
        QCOMPARE(second.value(QStringLiteral("secondNum")).toUInt(), 3u);
        QCOMPARE(second.value(QStringLiteral("secondClass")).toUInt(), 601u);
        QCOMPARE(second.value(QStringLiteral("secondVideo")).toString(), QStringLiteral("C.flv"));
        QCOMPARE(second.value(QStringLiteral("tSource")).toString(), QStringLiteral("Asset/PngList/04.png"));
    }

    void specialVideoRow()
    {
        const QVariantMap special = rowsOf(packaged()).last().toMap();
        QCOMPARE(special.value(QStringLiteral("describe")).toString(), QStringLiteral("123"));
        QCOMPARE(special.value(QStringLiteral("fSource")).toString(),
                 QStringLiteral("Asset/PngList/video.png"));
        // The row takes the next running number after the 26 letters even though it has no letter
        // cell.
        QCOMPARE(special.value(QStringLiteral("fristNum")).toUInt(), 27u);
        QCOMPARE(special.value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
        QVERIFY(special.value(QStringLiteral("videoUrl")).toString().endsWith(QStringLiteral(".flv")));
        // Its fVideo is never read: the row has no first letter cell.
        QVERIFY(!special.contains(QStringLiteral("fristVideo")));
        QVERIFY(!special.contains(QStringLiteral("frist")));
        QCOMPARE(ChartCatalogue::rowKind(special), 1);
    }

    void twoDigits_data()
    {
        QTest::addColumn<quint32>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1u << "01";
        QTest::newRow("9") << 9u << "09";
        QTest::newRow("10") << 10u << "10";
        QTest::newRow("26") << 26u << "26";
    }
    void twoDigits()
    {
        QFETCH(quint32, n);
        QFETCH(QString, text);
        QCOMPARE(Config::classNumber(int(n)), text);
    }

    void elementRules_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QVariantMap>("expected");
        // An element without attributes still makes a row, so the row count follows the elements
        // and not their content.
        QTest::newRow("empty element, empty record") << QByteArray("<xml><assets/></xml>") << QVariantMap();
        // With fSource empty the first cell does not exist: its fVideo is dropped and it uses up
        // no number, so the second cell becomes 01. A cell with no video attribute gets an empty
        // string, not a missing key.
        QTest::newRow("empty attribute is a missing one")
            << QByteArray("<xml><assets fSource=\"\" fVideo=\"A.flv\" sSource=\"b.png\"/></xml>")
            << QVariantMap{{"sSource", "b.png"}, {"second", "01"},      {"secondNum", 1u},
                           {"secondAlpha", 0.3}, {"secondClass", 599u}, {"secondVideo", ""}};
        QTest::newRow("other attributes ignored, comments skipped")
            << QByteArray("<xml><!-- a --><assets fSource=\"a.png\" colour=\"red\"/><!-- b --></xml>")
            << QVariantMap{{"fSource", "a.png"}, {"frist", "01"},      {"fristNum", 1u},
                           {"fristAlpha", 0.3},  {"fristClass", 599u}, {"fristVideo", ""}};
        // Both parts write to the same record. The first cell takes number 1 and sets "01", 599
        // and A.flv; the special part then takes number 2 and overwrites fSource, fristNum and
        // fristAlpha, leaving the other cell values standing.
        QTest::newRow("first cell and special row")
            << QByteArray("<xml><assets fSource=\"a.png\" fVideo=\"A.flv\" source=\"v.png\" describe=\"x\" "
                          "videoUrl=\"1/v.flv\"/></xml>")
            << QVariantMap{{"fSource", "v.png"}, {"frist", "01"},        {"fristNum", 2u},
                           {"fristAlpha", 1.0},  {"fristClass", 599u},   {"fristVideo", "A.flv"},
                           {"describe", "x"},    {"videoUrl", "1/v.flv"}};
    }
    void elementRules()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QVariantMap, expected);
        const QVariantList rows = rowsOf(xml);
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        // Comparing the keys first catches extra entries, which the loop below would miss because
        // it walks only the expected ones. QVariantMap keeps keys sorted, so the two lists are
        // comparable.
        QCOMPARE(row.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(row.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    void cellsPastTheTableHaveNoLessonId()
    {
        QByteArray xml("<xml>");
        // Nine rows of three make 27 cells, so the last row holds 25, 26 and 27. Number 26 still
        // gets lesson 624; number 27 keeps its number but has no class key at all, rather than a
        // zero.
        for (int i = 0; i < 9; ++i)
            xml += "<assets fSource=\"a\" sSource=\"b\" tSource=\"c\"/>";
        xml += "</xml>";
        const QVariantList rows = rowsOf(xml);
        const QVariantMap last = rows.last().toMap();
        QCOMPARE(last.value(QStringLiteral("fristNum")).toUInt(), 25u);
        QCOMPARE(last.value(QStringLiteral("secondClass")).toUInt(), 624u);
        QCOMPARE(last.value(QStringLiteral("thirdNum")).toUInt(), 27u);
        QVERIFY(!last.contains(QStringLiteral("thirdClass")));
    }

    void notACatalogue_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("broken") << QByteArray("<xml><assets fSource=\"a\"></xml>");
        // A complete element comes before the cut, so this row shows that cells already parsed are
        // discarded when the rest fails.
        QTest::newRow("cut off") << QByteArray("<xml><assets fSource=\"a\"/><assets");
        // Well-formed XML is not enough: the root element has to be "xml".
        QTest::newRow("other root") << QByteArray("<chart><assets fSource=\"a\"/></chart>");
        QTest::newRow("not xml") << QByteArray("{\"assets\": []}");
    }
    void notACatalogue()
    {
        QFETCH(QByteArray, xml);
        // The marker value shows that the output list is written only on success; a failed parse
        // neither clears nor partly fills it.
        QVariantList rows{QStringLiteral("untouched")};
        QString error;
        QVERIFY(!ChartCatalogue::buildRows(xml, MurrinView::classIdArray, &rows, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(rows, QVariantList{QStringLiteral("untouched")});
    }

    void firstStartReadsTheFileThenStores()
    {
        QObject owner;
        ChartCatalogue *catalogue = start(&owner);
        QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
        ChartList *ac = Config::self()->ac();
        QVERIFY(ac);
        QVERIFY(!catalogue->restored());
        // Nothing until the file has been read.
        QCOMPARE(ac->count(), 0);
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(ac->count(), 15);
        // Stored and saved under this version's key: a fresh handle on the file sees it.
        SettingsStore reader(storePath());
        const QVariant stored = reader.get(QStringLiteral("pngArray2.1.0"));
        QCOMPARE(stored.typeId(), QMetaType::QVariantList);
        QCOMPARE(stored.toList().size(), 15);
        // The same key has two forms: Config holds the live ChartList object, while the store
        // receives its rows as a plain list.
        QCOMPARE(Config::per()->get(QStringLiteral("pngArray2.1.0")).value<QObject *>(), ac);
    }

    void secondStartRestoresMarksWithoutReadingTheFile()
    {
        {
            QObject owner;
            ChartCatalogue *catalogue = start(&owner);
            QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
            QVERIFY(loaded.wait());
            // A download raises a mark in place; the next save keeps it.
            Config::self()->ac()->setRowValue(1, QStringLiteral("secondAlpha"), 0.65);
            QVERIFY(Config::per()->save());
        }
        // Had this start gone to the file, it would have found none and ended with an empty chart,
        // so fifteen rows below prove the restore.
        testsupport::setCatalogueFile(m_dir.filePath(QStringLiteral("nothing-here.xml")));
        QObject owner;
        ChartCatalogue *catalogue = start(&owner);
        QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
        QVERIFY(catalogue->restored());
        ChartList *ac = Config::self()->ac();
        QCOMPARE(ac->count(), 15);
        QCOMPARE(ac->row(1).value(QStringLiteral("secondAlpha")).toDouble(), 0.65);
        QCOMPARE(ac->row(0).value(QStringLiteral("fristClass")).toUInt(), 599u);
        // A restored start emits no loaded signal, so code that waits for it must ask restored()
        // first.
        QVERIFY(!loaded.wait(200));

        // The restored list is the live one: in-place changes reach the next save.
        ac->setRowValue(0, QStringLiteral("fristAlpha"), 1.0);
        QVERIFY(Config::per()->save());
        SettingsStore reader(storePath());
        const QVariantList rows = reader.get(QStringLiteral("pngArray2.1.0")).toList();
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
        QCOMPARE(rows.at(1).toMap().value(QStringLiteral("secondAlpha")).toDouble(), 0.65);
    }

    void newVersionRebuildsAndLeavesTheOldList()
    {
        {
            QObject owner;
            QSignalSpy loaded(start(&owner), &ChartCatalogue::loaded);
            QVERIFY(loaded.wait());
            // The raised mark tells the old list from a new one, whose cells start at 0.3.
            Config::self()->ac()->setRowValue(0, QStringLiteral("fristAlpha"), 1.0);
            QVERIFY(Config::per()->save());
        }
        APPData::versionNum = QStringLiteral("2.2.0");
        QObject owner;
        ChartCatalogue *catalogue = start(&owner);
        QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
        QVERIFY(!catalogue->restored());
        QVERIFY(loaded.wait());
        QCOMPARE(Config::self()->ac()->row(0).value(QStringLiteral("fristAlpha")).toDouble(), 0.3);
        SettingsStore reader(storePath());
        QCOMPARE(
            reader.get(QStringLiteral("pngArray2.1.0")).toList().at(0).toMap().value("fristAlpha").toDouble(),
            1.0);
        QCOMPARE(reader.get(QStringLiteral("pngArray2.2.0")).toList().size(), 15);
    }

    void unreadableFileGivesAnEmptyChartAndStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("broken") << QByteArray("<xml><assets fSource=\"a\">") << true;
    }
    void unreadableFileGivesAnEmptyChartAndStoresNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        const QString path = m_dir.filePath(QStringLiteral("PngArray.xml"));
        QFile::remove(path);
        if (exists) {
            // The inner scope closes the file and flushes its content before the catalogue reads
            // it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        testsupport::setCatalogueFile(path);
        QObject owner;
        ChartCatalogue *catalogue = start(&owner);
        QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
        // This has to be set before the event loop runs, since the message comes during the wait.
        // Qt also fails the case if the message never arrives.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("chart catalogue .* cannot be used")));
        QVERIFY(loaded.wait());
        QCOMPARE(loaded.first().first().toBool(), false);
        QCOMPARE(Config::self()->ac()->count(), 0);
        QVERIFY(Config::per()->save());
        SettingsStore reader(storePath());
        // An empty list stored here would be restored at the next start, and the repaired file
        // would never be read.
        QVERIFY(!reader.get(QStringLiteral("pngArray2.1.0")).isValid());

        // Fixed file, next start: the chart is built.
        testsupport::setCatalogueFile({});
        QObject again;
        QSignalSpy rebuilt(start(&again), &ChartCatalogue::loaded);
        QVERIFY(rebuilt.wait());
        QCOMPARE(Config::self()->ac()->count(), 15);
    }

    void storedValueOfAnotherKindIsRebuilt()
    {
        SettingsStore::openShared(storePath())->set(QStringLiteral("pngArray2.1.0"), QStringLiteral("junk"));
        // start() opens a new handle, so the junk has to be on disk before it or the restore would
        // find no value at all.
        QVERIFY(Config::per()->save());
        QObject owner;
        ChartCatalogue *catalogue = start(&owner);
        QSignalSpy loaded(catalogue, &ChartCatalogue::loaded);
        QVERIFY(!catalogue->restored());
        QVERIFY(loaded.wait());
        QCOMPARE(Config::self()->ac()->count(), 15);
    }
};

// An event loop is needed for the delayed loaded signal, but no GUI, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
