/*
 * Checks a key-value store kept in an SQLite file. In the usual test a first store sets values and
 * saves them, its scope ends so that it closes, and a second store on the same path shows what
 * reached the file. Where the store's own answers are not enough, tests look beneath it: at the
 * size of the write-ahead log, at the raw bytes of the files, or through a plain SQLite connection
 * that plants a bad value. All files lie in one temporary directory that lives as long as the test
 * object, so tests stay apart only by using different file names.
 */
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "chartlist.h"
#include "settingsstore.h"

class TestSettingsStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const QString &name = QStringLiteral("store.sqlite")) const { return m_dir.filePath(name); }

private slots:
    void valuesSurviveARestart_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("2019-3-7 9:5:3"));
        QTest::newRow("number") << QVariant(qint64(42));
        // Comes to about 0.475, which has no exact binary form, so the number must be kept as a
        // full double.
        QTest::newRow("real") << QVariant(0.3 + 0.7 * 0.25);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("texts") << QVariant(QStringList{QStringLiteral("1.0.0"), QStringLiteral("1.1.0")});
        // Containers inside containers, whole numbers beside them and text outside ASCII, all
        // under one key.
        QTest::newRow("nested record") << QVariant(QVariantMap{
            {QStringLiteral("slides"),
             QVariantList{QVariantMap{{QStringLiteral("url"), QStringLiteral("/a.png")}}, qint64(3)}},
            {QStringLiteral("nextLessonId"), qint64(600)},
            {QStringLiteral("title"), QStringLiteral("字母 A")}});
        QTest::newRow("xml document")
            << QVariant(QStringLiteral("<xml><stuClass><key>A a\n苹果</key></stuClass></xml>"));
        // The length is given because the first byte is zero, which would end a C string at once.
        // The byte 0xff never occurs in UTF-8, so this value cannot pass through text unharmed.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff\x7f", 4));
    }
    void valuesSurviveARestart()
    {
        QFETCH(QVariant, value);
        // The row's tag is the file name, so no row finds the key "k" of another row.
        const QString path = file(QString::fromLatin1(QTest::currentDataTag()));
        {
            SettingsStore store(path);
            store.set(QStringLiteral("k"), value);
            QCOMPARE(store.get(QStringLiteral("k")), value);
            QVERIFY(store.save());
        }
        // Lists of texts come back as lists: compare in stored form.
        SettingsStore reopened(path);
        QCOMPARE(QCborValue::fromVariant(reopened.get(QStringLiteral("k"))), QCborValue::fromVariant(value));
    }

    // Closing a store does not save it. One key has an older saved value to fall back to and the
    // other has none, so the first must read as its saved text and the second as an invalid
    // QVariant.
    void unsavedValuesAreGoneAtTheNextStart()
    {
        const QString path = file(QStringLiteral("unsaved.sqlite"));
        {
            SettingsStore store(path);
            store.set(QStringLiteral("kept"), QStringLiteral("yes"));
            QVERIFY(store.save());
            store.set(QStringLiteral("kept"), QStringLiteral("changed, not saved"));
            store.set(QStringLiteral("lost"), QStringLiteral("never saved"));
        }
        SettingsStore reopened(path);
        QCOMPARE(reopened.get(QStringLiteral("kept")).toString(), QStringLiteral("yes"));
        QVERIFY(!reopened.get(QStringLiteral("lost")).isValid());
    }

    void removedKeysAreGoneAfterSave()
    {
        const QString path = file(QStringLiteral("removed.sqlite"));
        {
            SettingsStore store(path);
            store.set(QStringLiteral("a"), 1);
            // Saved first, so that the removal has a row in the file to delete. Until the next
            // save the file still holds the key, and contains() must already say no.
            QVERIFY(store.save());
            store.remove(QStringLiteral("a"));
            QVERIFY(!store.contains(QStringLiteral("a")));
            QVERIFY(store.save());
        }
        SettingsStore reopened(path);
        QVERIFY(!reopened.contains(QStringLiteral("a")));
    }

    // A live value is registered once by pointer, and each save has to pick up what the list holds
    // at that moment. The three saves cover the whole list, one changed row, and a changed row
    // together with a new one.
    void liveValueIsSavedInItsChangedForm()
    {
        const QString path = file(QStringLiteral("live.sqlite"));
        QVariantList expected;
        {
            SettingsStore store(path);
            ChartList list;
            // More rows than fit a one-byte array head, so the stored list's head is tried too.
            for (int i = 0; i < 30; ++i)
                list.append(
                    {{QStringLiteral("frist"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("fristAlpha"), 0.3},
                     {QStringLiteral("fristClass"), 599 + i}});
            // A CBOR array head of one byte counts up to 23 entries; 30 rows, and 31 after the
            // append, need a second byte.
            store.setLive(QStringLiteral("pngArray1.0.0"), &list);
            QVERIFY(store.save());
            // Changed in place after the set: no new set, only a save.
            list.setRowValue(0, QStringLiteral("fristAlpha"), 0.65);
            QVERIFY(store.save());
            list.setRowValue(17, QStringLiteral("fristAlpha"), 1.0);
            list.append({{QStringLiteral("describe"), QStringLiteral("123")}});
            QVERIFY(store.save());
            // While the list is live, get() hands back the object itself; after a restart the same
            // key gives plain rows.
            QCOMPARE(store.get(QStringLiteral("pngArray1.0.0")).value<QObject *>(), &list);
            // Copied while the list still exists. The list is declared after the store, so it is
            // destroyed first and the store closes without it.
            expected = list.rows();
        }
        SettingsStore reopened(path);
        const QVariantList rows = reopened.get(QStringLiteral("pngArray1.0.0")).toList();
        QCOMPARE(rows.size(), 31);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("fristAlpha")).toDouble(), 0.65);
        QCOMPARE(rows.at(17).toMap().value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
        QCOMPARE(QCborValue::fromVariant(rows).toCbor(), QCborValue::fromVariant(expected).toCbor());
    }

    // The split is that of truth in JavaScript, where an empty array counts as true although an
    // empty text does not.
    void falseZeroAndEmptyReadAsUnset_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("set");
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("0.0") << QVariant(0.0) << false;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("one") << QVariant(1) << true;
        QTest::newRow("text") << QVariant(QStringLiteral("finish")) << true;
        QTest::newRow("empty list") << QVariant(QVariantList()) << true;
    }
    void falseZeroAndEmptyReadAsUnset()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, set);
        // The prefix keeps rows such as "true" and "text" away from the files that
        // valuesSurviveARestart() names by the same tags.
        const QString path = file(QStringLiteral("truth-") + QString::fromLatin1(QTest::currentDataTag()));
        {
            SettingsStore store(path);
            store.set(QStringLiteral("k"), value);
            // Asked once of the value in memory and once after reopening, since both must give the
            // same answer.
            QCOMPARE(store.isSet(QStringLiteral("k")), set);
            QVERIFY(store.save());
        }
        SettingsStore reopened(path);
        QCOMPARE(reopened.isSet(QStringLiteral("k")), set);
        QVERIFY(!reopened.isSet(QStringLiteral("missing")));
    }

    // A save after one small change writes that change, not the large values beside it.
    void saveWritesOnlyWhatChanged()
    {
        const QString path = file(QStringLiteral("delta.sqlite"));
        SettingsStore store(path);
        const QByteArray block(8 * 1024 * 1024, 'x');
        store.set(QStringLiteral("take"), block);
        QVERIFY(store.save());
        // The store stays open throughout: SQLite normally deletes the log when the last
        // connection closes, and a missing file has size 0 here. A new QFileInfo is made for each
        // reading because one object may cache the size.
        const qint64 before = QFileInfo(path + QStringLiteral("-wal")).size();
        store.set(QStringLiteral("loginTime"), 2);
        QVERIFY(store.save());
        const qint64 grown = QFileInfo(path + QStringLiteral("-wal")).size() - before;
        // A small row touches a few pages, while the block beside it is 8 MiB, 128 times this
        // limit.
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("WAL grew by %1 bytes").arg(grown)));
        // Nothing changed: nothing written.
        const qint64 idle = QFileInfo(path + QStringLiteral("-wal")).size();
        QVERIFY(store.save());
        QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).size(), idle);
    }

    void damagedFileIsKeptAsideAndTheStoreStartsEmpty()
    {
        const QString path = file(QStringLiteral("damaged.sqlite"));
        // 36 characters 200 times over make 7200 bytes, well past the 100 bytes of an SQLite
        // header, and they do not start as one.
        const QByteArray garbage = QByteArray("this is not a database, just words. ").repeated(200);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        // The test fails if an announced message does not come, so two warnings are required. The
        // exact pattern is listed first: the catch-all below would otherwise take this warning if
        // it came first, and leave the exact one unmatched.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be read; kept aside")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        {
            SettingsStore store(path);
            QVERIFY(!store.contains(QStringLiteral("anything")));
            store.set(QStringLiteral("loginTime"), 1);
            QVERIFY(store.save());
        }
        const QStringList aside = QDir(m_dir.path()).entryList({QStringLiteral("damaged.sqlite.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old file must be moved and not rewritten, so its content is compared byte for byte.
        QCOMPARE(kept.readAll(), garbage);
        SettingsStore reopened(path);
        QCOMPARE(reopened.get(QStringLiteral("loginTime")).toInt(), 1);
    }

    // Bytes that are no whole value, as a damaged disk or an older writer could leave them.
    void damagedValueReadsAsNoValue_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A text announcing 6 bytes and holding 3 (found by fuzzing: Qt converted it and crashed).
        QTest::newRow("cut-off text") << QByteArray("ffih");
        QTest::newRow("cut-off list") << QByteArray::fromHex("83016161");
        QTest::newRow("cut-off map") << QByteArray::fromHex("a2616101");
        QTest::newRow("value and garbage") << QByteArray::fromHex("01ffff");
        QTest::newRow("no bytes") << QByteArray();
    }
    void damagedValueReadsAsNoValue()
    {
        QFETCH(QByteArray, bytes);
        const QString path = file(QStringLiteral("values-%1.sqlite").arg(QTest::currentDataTag()));
        {
            // This store creates the file and its table and leaves one good value. It is closed
            // before the plain connection below writes to the same file.
            SettingsStore store(path);
            store.set(QStringLiteral("loginTime"), 3);
            QVERIFY(store.save());
        }
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_stmt *put = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES ('bad', ?1)", -1, &put, nullptr),
                 SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. The row without bytes
        // still passes a pointer, so it is stored as a blob of length 0 and not as NULL.
        sqlite3_bind_blob(put, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(put), SQLITE_DONE);
        sqlite3_finalize(put);
        sqlite3_close(db);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a stored value is damaged")));
        SettingsStore store(path);
        QVERIFY(!store.get(QStringLiteral("bad")).isValid());
        QVERIFY(!store.isSet(QStringLiteral("bad")));
        // One damaged value must not spoil its neighbours.
        QCOMPARE(store.get(QStringLiteral("loginTime")).toInt(), 3);
        // The damaged key takes a good value again.
        store.set(QStringLiteral("bad"), QStringLiteral("mended"));
        QVERIFY(store.save());
        SettingsStore reopened(path);
        QCOMPARE(reopened.get(QStringLiteral("bad")).toString(), QStringLiteral("mended"));
    }

    void keysStartingWithSeeMemoryOverTheFile()
    {
        const QString path = file(QStringLiteral("keys.sqlite"));
        SettingsStore store(path);
        for (const char *key :
             {"01recordObj00", "01recordObj01", "01recordObj10", "02recordObj00", "01heard"})
            store.set(QLatin1String(key), qint64(1));
        QVERIFY(store.save());
        store.set(QStringLiteral("01recordObj11"), qint64(2)); // not saved yet
        store.remove(QStringLiteral("01recordObj01"));         // removed, not saved yet
        const QStringList expected{QStringLiteral("01recordObj00"), QStringLiteral("01recordObj10"),
                                   QStringLiteral("01recordObj11")};
        // The file holds 00, 01 and 10 under this prefix; memory adds 11 and takes 01 away,
        // leaving 00, 10 and 11 in sorted order. "01heard" shares only the first two characters
        // and stays out.
        QCOMPARE(store.keysStartingWith(QStringLiteral("01recordObj")), expected);
        QVERIFY(store.save());
        SettingsStore reopened(path);
        QCOMPARE(reopened.keysStartingWith(QStringLiteral("01recordObj")), expected);
        QCOMPARE(reopened.keysStartingWith(QStringLiteral("03")), QStringList());
        // An empty prefix matches every key: five were saved first, then one was removed and one
        // added.
        QCOMPARE(reopened.keysStartingWith(QString()).size(), 5);
    }

    // A take's samples: a pattern of 16 bytes over and over, found in the file wherever a page
    // of the take lies.
    static QByteArray samples(char seed, int bytes)
    {
        // Seed 3 gives 3, 10, 17 and so on up to 108. The seeds used here, 3, 5 and 11, leave
        // different remainders when divided by 7, so their patterns share no byte value and one
        // take cannot be mistaken for another. The highest byte is 11 + 105 = 116, within a signed
        // char.
        QByteArray pattern;
        for (int i = 0; i < 16; ++i)
            pattern.append(char(seed + i * 7));
        // Sizes should be multiples of 16, as those used here are; a remainder would be dropped.
        return pattern.repeated(bytes / 16);
    }
    // Whether the store's files (database and log) hold a piece of the samples.
    static bool filesHold(const QString &path, const QByteArray &samples)
    {
        // Three whole patterns. Wherever a page cuts into the samples, the next pattern starts
        // within 15 bytes, so any unbroken run of 63 bytes contains this piece.
        const QByteArray piece = samples.left(48);
        for (const QString &name : {path, path + QStringLiteral("-wal")}) {
            QFile f(name);
            // A file that cannot be opened, such as a log that does not exist, counts as holding
            // nothing.
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(piece))
                return true;
        }
        return false;
    }

    void eraseLeavesNoByteOfTheValuesInTheFile()
    {
        const QString path = file(QStringLiteral("erase.sqlite"));
        const QByteArray older = samples(3, 400000), take = samples(5, 600000), kept = samples(11, 200000);
        SettingsStore store(path);
        store.set(QStringLiteral("01recordObj00"), QVariantMap{{QStringLiteral("recordByte"), older}});
        QVERIFY(store.save());
        // Recorded again: the older take's pages are free now, and still hold it.
        store.set(QStringLiteral("01recordObj00"), QVariantMap{{QStringLiteral("recordByte"), take}});
        store.set(QStringLiteral("02recordObj00"), QVariantMap{{QStringLiteral("recordByte"), kept}});
        store.set(QStringLiteral("599assets"), QStringLiteral("a lesson"));
        QVERIFY(store.save());
        // Both takes must be found before the erase, or their absence afterwards would prove
        // nothing.
        QVERIFY(filesHold(path, older));
        QVERIFY(filesHold(path, take));

        // The spy is set up before the erase begins, so the signal cannot be missed.
        QSignalSpy erased(&store, &SettingsStore::erased);
        store.erase({QStringLiteral("01recordObj00")});
        // Gone from memory at once; a save asked for meanwhile waits and then is kept.
        QVERIFY(!store.contains(QStringLiteral("01recordObj00")));
        QVERIFY(store.erasing());
        store.set(QStringLiteral("loginTime"), qint64(7));
        QVERIFY(store.save());
        // Waiting runs the event loop, for up to 20 seconds; the signal's first argument tells
        // whether the erase succeeded.
        QVERIFY(erased.wait(20000));
        QCOMPARE(erased.first().first().toBool(), true);
        QVERIFY(!store.erasing());

        QVERIFY(!filesHold(path, older));
        QVERIFY(!filesHold(path, take));
        // The other take must survive. Finding it also shows that the search still works on the
        // files as the erase left them.
        QVERIFY(filesHold(path, kept));
        SettingsStore reopened(path);
        QVERIFY(!reopened.contains(QStringLiteral("01recordObj00")));
        QCOMPARE(reopened.get(QStringLiteral("02recordObj00"))
                     .toMap()
                     .value(QStringLiteral("recordByte"))
                     .toByteArray(),
                 kept);
        QCOMPARE(reopened.get(QStringLiteral("599assets")).toString(), QStringLiteral("a lesson"));
        QCOMPARE(reopened.get(QStringLiteral("loginTime")).toInt(), 7);
    }

    void plainRemovalLeavesTheBytesInTheFile()
    {
        // Why erase() exists: a removal frees the pages and leaves what they held.
        const QString path = file(QStringLiteral("removal.sqlite"));
        const QByteArray take = samples(5, 600000);
        SettingsStore store(path);
        store.set(QStringLiteral("01recordObj00"), QVariantMap{{QStringLiteral("recordByte"), take}});
        QVERIFY(store.save());
        store.remove(QStringLiteral("01recordObj00"));
        QVERIFY(store.save());
        // The search covers the log as well as the database, so a copy in either one is enough.
        QVERIFY(filesHold(path, take));
    }

    void sharedStoreIsOneSetOfValues()
    {
        SettingsStore *a = SettingsStore::openShared(file(QStringLiteral("shared.sqlite")));
        SettingsStore *b = SettingsStore::shared();
        QCOMPARE(a, b);
        a->set(QStringLiteral("hasClick"), true);
        QVERIFY(b->isSet(QStringLiteral("hasClick")));
        // Closed before the temporary directory goes with the test object.
        SettingsStore::closeShared();
    }
};

// No window system is needed, but the core application this creates is: waiting for the erase uses
// its event loop.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
