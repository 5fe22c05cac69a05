// The result lists in their real QML looks: the star table of the best-times rows, the rows
// read again at every opening, and the wrong-answer list's order and rebuild.
#include <QTemporaryDir>
#include <QTest>

#include "gamescene.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

using gamescene::Scene;

namespace {
// An empty count and a zero count are different inputs here. The empty optional is a pair that was
// never given a count, 0u is one counted and not missed, and the wrong list must leave out both.
GamePairPtr pair(const QString &txt, std::optional<quint32> wrong)
{
    auto p = std::make_shared<GamePair>();
    p->practiseTxt = txt;
    p->wrong = wrong;
    return p;
}
} // namespace

// One Scene serves the whole run, but init() builds it again on a new store before each test
// function and each data row. The tests reach the lists both directly and through the ControlGame
// singleton, which must act on the same lists.
class TestGameLists : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Raised before use, so the files are store1.sqlite, store2.sqlite and so on. A score saved by
    // one row, such as "score2", therefore can't show up in the next.
    int m_stores = 0;
    std::unique_ptr<Scene> m_scene;

    Scene &s() { return *m_scene; }
    WrongRankList *wrongList() { return s().surface()->wrongList(); }
    ScoreRankList *scoreList() { return s().surface()->scoreList(); }
    // Flattens each row to text=count, for instance "C*c=7", so that a single comparison checks
    // which pairs are listed, their counts and their order.
    QStringList shownPairs()
    {
        QStringList out;
        for (const QVariant &v : wrongList()->ac())
            out << v.toMap().value("practiseTxt").toString() + QLatin1Char('=') +
                       v.toMap().value("wrong").toString();
        return out;
    }

private slots:
    void initTestCase() { m_scene = std::make_unique<Scene>(); }
    void cleanupTestCase() { m_scene.reset(); }
    void init()
    {
        QVERIFY(s().build(m_dir.filePath(QStringLiteral("store%1.sqlite").arg(++m_stores))));
        s().surface()->setVisible(true);
    }

    // Best times

    void starTable_data()
    {
        QTest::addColumn<QVariant>("stored"); // under "score2"; invalid: no record
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("picture");
        const QString dir = QStringLiteral("views/Game/GamePicture/");
        // Score and time stay fixed and only the wrong count varies, so a different picture can
        // come only from that count.
        auto best = [](int wrong) {
            return QVariant(
                QVariantMap{{"score", 95}, {"time", QStringLiteral("01分35秒")}, {"wrong", wrong}});
        };
        QTest::newRow("no record") << QVariant() << "未完成" << dir + "starEmpty.png";
        QTest::newRow("0 wrong") << best(0) << "01分35秒" << dir + "star.png";
        // One and two mistakes share a picture. After that each further mistake costs one step
        // until five, where the lowest picture stays: 12 looks like 5.
        QTest::newRow("1 wrong") << best(1) << "01分35秒" << dir + "starFour.png";
        QTest::newRow("2 wrong") << best(2) << "01分35秒" << dir + "starFour.png";
        QTest::newRow("3 wrong") << best(3) << "01分35秒" << dir + "starThree.png";
        QTest::newRow("4 wrong") << best(4) << "01分35秒" << dir + "starTwo.png";
        QTest::newRow("5 wrong") << best(5) << "01分35秒" << dir + "starOne.png";
        QTest::newRow("12 wrong") << best(12) << "01分35秒" << dir + "starOne.png";
        // A record without a count is shown as if it had no mistakes.
        QTest::newRow("no wrong count")
            << QVariant(QVariantMap{{"score", 95}, {"time", QStringLiteral("01分35秒")}}) << "01分35秒"
            << dir + "star.png";
        // A stored value that isn't a map must look the same as no record at all.
        QTest::newRow("not a record")
            << QVariant(QStringLiteral("oops")) << "未完成" << dir + "starEmpty.png";
    }
    void starTable()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, time);
        QFETCH(QString, picture);
        // For the invalid value nothing is written, so the row meets an absent key and not an
        // empty entry.
        if (stored.isValid())
            Config::per()->set(QStringLiteral("score2"), stored);
        // The record is stored before the list opens, because opening is when the rows read it.
        scoreList()->setNumbers({1, 2});
        scoreList()->setVisible(true);
        QQuickItem *row = s().item(QStringLiteral("scoreRow2"));
        QVERIFY(row && itemfinder::shown(row));
        QCOMPARE(row->property("timeStr").toString(), time);
        QCOMPARE(row->property("imgUrl").toString(), picture);
        // The row's property and the text item inside it share a name. Checking both proves that
        // the value also reaches the visible text.
        QCOMPARE(itemfinder::find(row, QStringLiteral("timeStr"))->property("text").toString(), time);
        // The picture is packaged and shows.
        QQuickItem *stars = itemfinder::find(row, QStringLiteral("scoreStars"));
        QTRY_COMPARE(stars->property("status").toInt(), 1); // Image.Ready
        // Row 1 holds nothing here.
        QCOMPARE(s().item(QStringLiteral("scoreRow1"))->property("timeStr").toString(),
                 QStringLiteral("未完成"));
    }

    // The row is used here without a scene. Num 4 makes it read "score4", whose 3 mistakes give
    // starThree.png; a record without num must then change neither the time nor the picture.
    void aRowGivenNoRecordKeepsWhatItShowed()
    {
        Config::per()->set(QStringLiteral("score4"),
                           QVariantMap{{"time", QStringLiteral("00分40秒")}, {"wrong", 3}});
        ScoreItemRender row;
        row.setRecord({{"num", 4}});
        QCOMPARE(row.timeStr(), QStringLiteral("00分40秒"));
        row.setRecord({{"other", 1}});
        QCOMPARE(row.timeStr(), QStringLiteral("00分40秒"));
        QCOMPARE(row.imgUrl(), QStringLiteral("views/Game/GamePicture/starThree.png"));
    }

    void eachOpeningReadsTheStoreAgain()
    {
        scoreList()->setVisible(true);
        QCOMPARE(s().item(QStringLiteral("scoreRow1"))->property("timeStr").toString(),
                 QStringLiteral("未完成"));
        // The list has to be closed here, or the showScoreList() call below would hide it instead
        // of opening it.
        itemfinder::tap(s().item(QStringLiteral("scoreClose")));
        QVERIFY(!scoreList()->isVisible());
        // A game ends with a new best time in between.
        Config::per()->set(QStringLiteral("score1"),
                           QVariantMap{{"score", 61}, {"time", QStringLiteral("01分01秒")}, {"wrong", 0}});
        ControlGame::getInstance()->showScoreList();
        QQuickItem *row = s().item(QStringLiteral("scoreRow1"));
        QCOMPARE(row->property("timeStr").toString(), QStringLiteral("01分01秒"));
        QCOMPARE(row->property("imgUrl").toString(), QStringLiteral("views/Game/GamePicture/star.png"));
        // showScoreList turns it to its opposite.
        ControlGame::getInstance()->showScoreList();
        QVERIFY(!scoreList()->isVisible());
    }

    // Wrong answers

    void wrongListOrder_data()
    {
        QTest::addColumn<GamePairList>("source");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing missed") << GamePairList{pair("A*a", {}), pair("B*b", 0u)} << QStringList{};
        // The source is in letter order with counts 3, none, 7 and 1. Sorted by falling count and
        // with the uncounted pair dropped, that leaves 7, 3, 1.
        QTest::newRow("most missed first")
            << GamePairList{pair("A*a", 3u), pair("B*b", {}), pair("C*c", 7u), pair("D*d", 1u)}
            << QStringList{"C*c=7", "A*a=3", "D*d=1"};
        QTest::newRow("one pair") << GamePairList{pair("Q*q", 2u)} << QStringList{"Q*q=2"};
    }
    void wrongListOrder()
    {
        QFETCH(GamePairList, source);
        QFETCH(QStringList, shown);
        wrongList()->setSource(source);
        ControlGame::getInstance()->showWrongList();
        QVERIFY(wrongList()->isVisible());
        QCOMPARE(shownPairs(), shown);
        // The small panel speaks when nothing was missed.
        QCOMPARE(itemfinder::shown(s().item(QStringLiteral("wrongTip"))), shown.isEmpty());
        if (!shown.isEmpty()) {
            QQuickItem *view = s().item(QStringLiteral("wrongListView"));
            QTRY_COMPARE(view->property("count").toInt(), shown.size());
            QQuickItem *first = s().item(QStringLiteral("wrongRow0"));
            QVERIFY(first);
            // The expected count is cut from the flattened text: "C*c=7" gives "7", so the first
            // row must read 找错 7 次.
            QCOMPARE(itemfinder::find(first, QStringLiteral("wrongCount"))->property("text").toString(),
                     QStringLiteral("找错 %1 次").arg(shown.first().section('=', 1)));
        }
        // Closed, the list and its small panel go.
        QVERIFY(s().settle());
        itemfinder::tap(s().item(QStringLiteral("wrongClose")));
        QVERIFY(!wrongList()->isVisible());
        // The small panel has its own visible flag, so hiding the list alone would not prove that
        // it went too.
        QVERIFY(!wrongList()->tipVisible());
    }

    // A wrong pair is charged to the letter picked first: B then a gives B*b one mistake and A*a
    // none.
    void theGamesPairsAreRebuiltAtEveryOpening()
    {
        ControlGame *control = ControlGame::getInstance();
        control->continueGame();
        QVERIFY(s().settle());
        s().touch(QStringLiteral("B"));
        s().touch(QStringLiteral("a"));
        control->showWrongList();
        QCOMPARE(shownPairs(), QStringList{"B*b=1"});
        // This second call closes the list, so that the later one is a real opening and has to
        // rebuild the rows.
        control->showWrongList();
        // Counts gained in between appear at the next opening.
        for (int i = 0; i < 2; ++i) {
            // C is picked first in both rounds, so C*c reaches 2 and D*d stays unlisted.
            s().touch(QStringLiteral("C"));
            s().touch(QStringLiteral("d"));
        }
        control->showWrongList();
        // C*c was missed later but more often, so it moves ahead of B*b.
        QCOMPARE(shownPairs(), (QStringList{"C*c=2", "B*b=1"}));
        // The board's draw pool keeps its letter order.
        QCOMPARE(control->localAc.first()->practiseTxt, QStringLiteral("A*a"));
    }
};

QTEST_MAIN(TestGameLists)
#include "tst_game_lists.moc"
