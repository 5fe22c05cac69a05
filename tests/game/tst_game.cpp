// The letter game through its real QML surface, touched where a finger would, with the random
// source and the clock fixed: boards, picks, fades, results, the best time, panels and music.
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "adfixture.h"
#include "appstate.h"
#include "gameovergroup.h"
#include "gamescene.h"
#include "gamestartgroup.h"
#include "scoreranklist.h"
#include "wrongranklist.h"

using gamescene::Scene;

namespace {
// Both ends are included and each letter gives two neighbouring entries, so 'A' to 'C' gives A, a,
// B, b, C, c. With smallFirst only the halves of each pair swap, a, A, b, B, while the letters
// still run upwards.
QStringList lettersFrom(char first, char last, bool smallFirst)
{
    QStringList out;
    for (char c = first; c <= last; ++c) {
        const QString capital(QChar::fromLatin1(c));
        out << (smallFirst ? capital.toLower() : capital) << (smallFirst ? capital : capital.toLower());
    }
    return out;
}

// The position in localAc is the distance from 'A', so 'G' reads entry 6. This holds only for
// capitals A to Z and while the list stays in letter order. The result is the game's own record
// and not a copy made here, so a wrong count written during play can be read through it.
GamePairPtr pairOf(char capital)
{
    return ControlGame::getInstance()->localAc.at(capital - 'A');
}
} // namespace

// Every request of a sound player, in order.
class Requests : public QObject {
public:
    // Only changes after construction are recorded. Tests make it after open(), so that what the
    // opening asks for is not in the list.
    explicit Requests(Mp3Player *player)
    {
        // The recorder is the connection's context object, so the connection ends with it and the
        // player, which may live longer, never writes into a dead list.
        connect(player, &Mp3Player::mp3UrlChanged, this, [this, player] { urls << player->mp3Url(); });
    }
    QStringList urls;
};

class TestGame : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts up for each test and data row, so no record kept by one of them is found by the next.
    int m_stores = 0;
    std::unique_ptr<Scene> m_scene;
    // Kept after init() so that a test can build again on the same file, which stands for a second
    // run of the app.
    QString m_storePath;

    Scene &s() { return *m_scene; }
    // Asked for anew on each call, because build() replaces the single instances and a pointer
    // kept from an earlier test would be stale.
    ControlGame *control() { return ControlGame::getInstance(); }
    CustomPlayMp3 *cue() { return CustomPlayMp3::getStance(); }
    CustomPlayMp3Back *music() { return CustomPlayMp3Back::getStance(); }
    GameOverGroup *over() { return s().surface()->gameOverGroup(); }
    // The search starts at the given item because every cell has its own selectRect and labelTxt.
    // The result is used without a null check, so the name must exist below the parent.
    qreal opacityOf(QQuickItem *parent, const char *name)
    {
        return itemfinder::find(parent, QLatin1String(name))->opacity();
    }

private slots:
    // The scene installs the random source and clock as functions that read its fields, so a test
    // changes either one by simply assigning to randomValue or nowMs.
    void initTestCase() { m_scene = std::make_unique<Scene>(); }
    void cleanupTestCase() { m_scene.reset(); }
    void init()
    {
        m_storePath = m_dir.filePath(QStringLiteral("store%1.sqlite").arg(++m_stores));
        // Random value and clock go back to their start values before the build, so that nothing
        // set by the previous test reaches the new instances.
        s().randomValue = 0;
        s().nowMs = 5000000;
        QVERIFY(s().build(m_storePath));
    }

    // Boards

    void boardsInAKnownOrder_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<QStringList>("board");
        // Always the first of the pool: the first 18 pairs in letter order, each as it is split.
        QTest::newRow("first of every pool") << 0.0 << 26 << lettersFrom('A', 'R', false);
        // Always the last: Z back to I are drawn, and the shuffle takes the cells from the end.
        QTest::newRow("last of every pool") << 0.9999 << 26 << lettersFrom('I', 'Z', true);
        // 18 pairs or fewer are used whole: twice as many cells as entries.
        QTest::newRow("a short list is taken whole") << 0.0 << 5 << lettersFrom('A', 'E', false);
        // The unshuffled list is A, a, B, b up to E, e. Taking cells from its end gives e, E, d, D
        // down to a, A, which is the plain list reversed.
        QStringList backwards = lettersFrom('A', 'E', false);
        std::reverse(backwards.begin(), backwards.end());
        QTest::newRow("a short list, shuffled from the end") << 0.9999 << 5 << backwards;
    }
    void boardsInAKnownOrder()
    {
        QFETCH(double, random);
        QFETCH(int, pairs);
        QFETCH(QStringList, board);
        // The surface is shown without open(), because continueGame() would deal a board of its
        // own and here setAc() must get a list of a chosen length.
        s().surface()->setVisible(true);
        // The random value must be in place before setAc(), which deals the board at once.
        s().randomValue = random;
        s().surface()->setAc(control()->localAc.mid(0, pairs));
        QCOMPARE(s().surface()->ac(), board);
        // 26 pairs are cut to 18 and give 36 cells; 5 pairs give 10.
        QCOMPARE(s().surface()->cellCount(), 2 * qMin(pairs, 18));
        // Every cell of the board shows its letter.
        for (int i = 0; i < board.size(); ++i)
            QCOMPARE(s().cell(i)->text(), board.at(i));
        // Both halves of a pair share one pair record.
        const QString letter = board.first();
        // The first cell may hold either form: A in the first row, but i in the second, where the
        // small letters lead.
        const QString other = letter.at(0).isUpper() ? letter.toLower() : letter.toUpper();
        // Raw pointers are compared, so two equal but separate records would fail. A wrong count
        // must reach one record whichever half was picked.
        QCOMPARE(s().cellOf(letter)->data().partentObj.get(), s().cellOf(other)->data().partentObj.get());
    }

    void theBuiltInPairsCarryATip()
    {
        const GamePairList &pairs = control()->localAc;
        QCOMPARE(pairs.size(), 26);
        QCOMPARE(pairs.first()->practiseTxt, QStringLiteral("A*a"));
        QCOMPARE(pairs.last()->practiseTxt, QStringLiteral("Z*z"));
        QCOMPARE(pairs.at(6)->lSub, QStringLiteral("找一找：G 和 g"));
        QCOMPARE(pairs.at(6)->mp3, QStringLiteral("Asset/Music/G.mp3"));
        // The count is unset, not 0, until the pair is first charged with a wrong answer.
        QVERIFY(!pairs.at(6)->wrong.has_value());
    }

    // Picks

    void aRightPair_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("capital first") << "A"
                                       << "a";
        QTest::newRow("small first") << "a"
                                     << "A";
    }
    void aRightPair()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        s().open();
        Requests cues(cue());
        QSignalSpy found(control(), &ControlGame::pairFound);
        // Both cells are looked up before the first touch and checked through the same pointers to
        // the end, since a found pair stays in its place on the board.
        CustomGameRender *one = s().cellOf(first);
        CustomGameRender *two = s().cellOf(second);

        s().touch(one);
        QVERIFY(one->selected());
        QCOMPARE(one->letterColor(), QColor(QStringLiteral("#EF8754")));
        // Read without waiting: a highlight appears in full and only its removal is a fade.
        QCOMPARE(opacityOf(one, "selectRect"), 1.0); // at once
        // The letter's name, from the capital's file for both forms.
        QCOMPARE(cues.urls, QStringList{QStringLiteral("Asset/Music/A.mp3")});

        s().touch(two);
        QCOMPARE(control()->rightNum(), 1);
        QCOMPARE(control()->wrongNum(), 0);
        // A board of 18 pairs less the one just found.
        QCOMPARE(control()->pairsLeft(), 17);
        QCOMPARE(cues.urls.last(), QStringLiteral("views/Game/Music/2.mp3"));
        QCOMPARE(found.count(), 1);
        QVERIFY(!control()->partentData());
        // One entry is what remains when no pick is waiting. While a pick waits there are two, as
        // aPickedCellIgnoresTouches shows.
        QCOMPARE(control()->childArray.size(), 1);
        for (CustomGameRender *c : {one, two}) {
            QVERIFY(!c->selected());
            QVERIFY(!c->touchable());
        }
        // Both fade out of sight.
        QTRY_COMPARE(opacityOf(two, "labelTxt"), 0.0);
        // Only the second cell's letter is waited for. The first cell's letter and highlight must
        // have reached 0 by then too, so the pair fades together.
        QCOMPARE(opacityOf(one, "labelTxt"), 0.0);
        QCOMPARE(opacityOf(one, "selectRect"), 0.0);
        // A found cell takes no more touches.
        s().touch(one);
        // The extra touch must neither become a new pick nor count the pair twice, so the
        // selection, the waiting picks and the right count are all looked at again.
        QVERIFY(!one->selected());
        QCOMPARE(control()->childArray.size(), 1);
        QCOMPARE(control()->rightNum(), 1);
        QCOMPARE(itemfinder::find(s().root(), QStringLiteral("pairsLeft"))->property("text").toString(),
                 QStringLiteral("还剩17对"));
    }

    void aWrongPairChargesTheFirstPick()
    {
        s().open();
        CustomGameRender *b = s().cellOf(QStringLiteral("B"));
        CustomGameRender *a = s().cellOf(QStringLiteral("a"));
        QQuickItem *flash = s().item(QStringLiteral("wrongRect"));
        s().touch(b);
        s().touch(a);
        QCOMPARE(control()->wrongNum(), 1);
        // B was picked first, so B's pair is charged. A's pair stays unset although its letter was
        // the wrong choice.
        QCOMPARE(pairOf('B')->wrong, std::optional<quint32>(1));
        QVERIFY(!pairOf('A')->wrong.has_value());
        QCOMPARE(cue()->mp3Url(), QStringLiteral("views/Game/Music/01.mp3"));
        // Unlike a found pair, both cells can be picked again at once. Their letters are now
        // black, which differs from the #373737 of a cell on a new board.
        for (CustomGameRender *c : {a, b}) {
            QVERIFY(!c->selected());
            QVERIFY(c->touchable());
            QCOMPARE(c->letterColor(), QColor(Qt::black));
        }
        QCOMPARE(control()->childArray.size(), 1);
        // The flash and both highlights fade to nothing.
        QVERIFY(flash->opacity() > 0.5);
        // The flash was seen lit first, because waiting for 0 alone would also pass if it had
        // never appeared.
        QTRY_COMPARE(flash->opacity(), 0.0);
        QCOMPARE(opacityOf(a, "selectRect"), 0.0);
        QCOMPARE(opacityOf(b, "selectRect"), 0.0);
        // 2 seconds more on the clock.
        QCOMPARE(control()->clockText(), QStringLiteral("00分02秒"));
        // The tip now speaks of the second pick's pair.
        control()->showTip();
        QCOMPARE(s().surface()->subLabel(), QStringLiteral("找一找：A 和 a"));
        // Charged again, the same pair counts on.
        control()->showTip();
        // The second showTip() just before closed the panel, as the call switches between open and
        // closed. B is again the first pick, so its count goes from 1 to 2 while c's pair is not
        // charged.
        s().touch(b);
        s().touch(s().cellOf(QStringLiteral("c")));
        QCOMPARE(pairOf('B')->wrong, std::optional<quint32>(2));
    }

    // Three fades overlap here: the flash and highlights of the wrong pair, the vanishing of the
    // right pair, and a highlight that is picked again while it still fades. None may stop another
    // halfway.
    void everyFadeRunsToItsEnd()
    {
        s().open();
        QQuickItem *flash = s().item(QStringLiteral("wrongRect"));
        CustomGameRender *b = s().cellOf(QStringLiteral("B"));
        CustomGameRender *a = s().cellOf(QStringLiteral("a"));
        CustomGameRender *c = s().cellOf(QStringLiteral("C"));
        CustomGameRender *cs = s().cellOf(QStringLiteral("c"));
        // A wrong pair, then at once a right one, then the first wrong cell picked again.
        s().touch(b);
        s().touch(a);
        s().touch(c);
        s().touch(cs);
        s().touch(b);
        QCOMPARE(opacityOf(b, "selectRect"), 1.0); // shown at once, though it was fading
        QVERIFY(b->selected());
        // A fixed wait is needed because B's highlight must stay at 1. QTRY would pass at the
        // first look, before a leftover fade had time to pull it down.
        QTest::qWait(1300);
        QCOMPARE(flash->opacity(), 0.0);
        QCOMPARE(opacityOf(a, "selectRect"), 0.0);
        for (CustomGameRender *found : {c, cs}) {
            QCOMPARE(opacityOf(found, "selectRect"), 0.0);
            QCOMPARE(opacityOf(found, "labelTxt"), 0.0);
        }
        // B was picked again and not found, so both its highlight and its letter must still be
        // full after the old fade's time has passed.
        QCOMPARE(opacityOf(b, "selectRect"), 1.0);
        QCOMPARE(opacityOf(b, "labelTxt"), 1.0);
    }

    void aPickedCellIgnoresTouches()
    {
        s().open();
        CustomGameRender *d = s().cellOf(QStringLiteral("D"));
        s().touch(d);
        s().touch(d);
        // The pick is still waiting, so the second touch neither dropped it nor was taken as the
        // other half of the pair or as a mistake.
        QCOMPARE(control()->childArray.size(), 2);
        QCOMPARE(control()->wrongNum(), 0);
        QCOMPARE(control()->rightNum(), 0);
    }

    // Results

    void results_data()
    {
        // The expected time is the seconds on the clock plus 2 for each wrong answer. The sound
        // column also tells results() whether the row is a new record: finish.mp3 for one,
        // normal.mp3 for none.
        QTest::addColumn<int>("wrongs");
        QTest::addColumn<qint64>("seconds"); // on the clock from start to the last pair
        QTest::addColumn<int>("stored");     // best score kept before; 0: none
        QTest::addColumn<bool>("tip");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scoreAfter");
        QTest::addColumn<QString>("sound");
        const QString record = QStringLiteral("views/Game/Music/finish.mp3");
        const QString normal = QStringLiteral("views/Game/Music/normal.mp3");
        QTest::newRow("no record yet")
            << 0 << qint64(307) << 0 << false << "完全正确\n新纪录：05分07秒" << 307 << record;
        // 3 wrong answers add 6 seconds, 100 + 6 = 106, which is 1 minute 46.
        QTest::newRow("three wrong answers")
            << 3 << qint64(100) << 0 << false << "3次错误,时间多加6s\n新纪录：01分46秒" << 106 << record;
        // A new record must be strictly lower than the kept score; 120 against 120 is not.
        QTest::newRow("a tie keeps the record")
            << 0 << qint64(120) << 120 << false << "完全正确\n未破记录：02分00秒" << 120 << normal;
        // The penalty counts in the comparison as well: 200 + 2 = 202 against 150.
        QTest::newRow("slower keeps the record")
            << 1 << qint64(200) << 150 << false << "1次错误,时间多加2s\n未破记录：03分22秒" << 150 << normal;
        QTest::newRow("faster is a new record")
            << 0 << qint64(90) << 150 << false << "完全正确\n新纪录：01分30秒" << 90 << record;
        // Minutes are not carried into hours: 3907 = 65 * 60 + 7.
        QTest::newRow("65 minutes") << 0 << qint64(3907) << 0 << false << "完全正确\n新纪录：65分07秒" << 3907
                                    << record;
        // 50 seconds would beat the kept 150, so only the use of the tip keeps the old score.
        QTest::newRow("a tip game counts nothing")
            << 0 << qint64(50) << 150 << true << "游戏过程使用提示功能，不计算成绩" << 150 << normal;
        // A scoreAfter of 0 means that no record may be written at all, not that a score of 0 is
        // stored.
        QTest::newRow("a tip game without a record")
            << 2 << qint64(50) << 0 << true << "游戏过程使用提示功能，不计算成绩" << 0 << normal;
        // A clock that went back counts as no time at all, never as a negative one.
        QTest::newRow("the clock went back")
            << 1 << qint64(-30) << 0 << false << "1次错误,时间多加2s\n新纪录：00分02秒" << 2 << record;
    }
    void results()
    {
        QFETCH(int, wrongs);
        QFETCH(qint64, seconds);
        QFETCH(int, stored);
        QFETCH(bool, tip);
        QFETCH(QString, text);
        QFETCH(int, scoreAfter);
        QFETCH(QString, sound);
        SettingsStore *store = Config::per();
        // The kept record has a time text and a wrong count that no row produces, so a rewritten
        // record can be told from an untouched one. The extra note must survive even when a new
        // record is written over the rest.
        if (stored > 0) {
            store->set(
                QStringLiteral("score1"),
                QVariantMap{{"score", stored}, {"time", QStringLiteral("old")}, {"wrong", 4}, {"note", 7}});
            store->save();
        }
        s().open();
        Requests cues(cue());
        QSignalSpy finished(control(), &ControlGame::gameFinished);
        // The same two cells serve for every mistake, because a wrong pair leaves both of them
        // free to be picked again.
        for (int i = 0; i < wrongs; ++i) {
            s().touch(QStringLiteral("B"));
            s().touch(QStringLiteral("a"));
        }
        // A pick must be waiting, or the tip would not count as used. It has to be A:
        // finishBoard() begins with A, that touch is ignored on the picked cell, and a then
        // completes the pair. Another letter would add a wrong answer.
        if (tip) {
            s().touch(QStringLiteral("A"));
            control()->showTip();
            control()->showTip(); // closed again at once: still used
            QVERIFY(control()->hasTip());
        }
        // The whole time passes in this one step, since touches take no time on the fixed clock.
        // In the last row it goes back 30 seconds, which counts as 0, and the one wrong answer
        // makes it 2.
        s().nowMs += seconds * 1000;
        QVERIFY(!over()->isVisible());
        s().finishBoard();

        QCOMPARE(finished.count(), 1);
        QCOMPARE(control()->rightNum(), 18);
        QVERIFY(over()->isVisible());
        QVERIFY(itemfinder::shown(s().item(QStringLiteral("resultLabel"))));
        QCOMPARE(over()->resultLabel(), text);
        QCOMPARE(s().item(QStringLiteral("resultLabel"))->property("text").toString(), text);
        // The last pair plays the result's sound, not the right-pair cue.
        QCOMPARE(cues.urls.last(), sound);
        // R is the last pair in board order, so its name must come directly before the result's
        // sound with no other request between them.
        QCOMPARE(cues.urls.at(cues.urls.size() - 2), QStringLiteral("Asset/Music/R.mp3"));
        QVERIFY(!control()->playing());

        const QVariantMap record = store->get(QStringLiteral("score1")).toMap();
        if (scoreAfter == 0) {
            QVERIFY(!store->contains(QStringLiteral("score1")));
        } else {
            QCOMPARE(record.value("score").toInt(), scoreAfter);
        }
        if (sound.endsWith(QLatin1String("finish.mp3"))) {
            // The stored time is the part of the result text after its full-width colon, such as
            // 05分07秒.
            QCOMPARE(record.value("time").toString(), text.section(QStringLiteral("："), 1));
            QCOMPARE(record.value("wrong").toInt(), wrongs);
            // Without a new record the old entry must be left whole, not only its score.
            QVERIFY(over()->newRecord());
        } else if (stored > 0) {
            QCOMPARE(record.value("time").toString(), QStringLiteral("old"));
            QCOMPARE(record.value("wrong").toInt(), 4);
        }
        // Other keys of a kept record stay.
        if (stored > 0)
            QCOMPARE(record.value("note").toInt(), 7);
        // Stars for the game's wrong answers; none after a tip.
        QCOMPARE(over()->imgUrl(), tip ? QString() : ScoreItemRender::starPicture(quint64(wrongs)));
    }

    // The real ad controller over the scripted ad extension, a full-screen ad every 3 showings: a
    // game's ad is counted with every other one and asked for once its result is left, never
    // before the result is seen; a new board under it is timed once it is closed.
    void theScreenAdComesOnceTheResultIsLeft()
    {
        adfixture::Fixture f;
        QVERIFY(f.up());
        testsupport::setAdRandom(0.999);
        CustomAdvertise *ads = f.controller(adfixture::plainFile(3));
        QTRY_VERIFY(ads->hasSetAdmob());
        platform::ScriptedAdExtension *ext = adfixture::Fixture::ads();
        ext->push(QStringLiteral("interstitial_cache_ok"));
        ext->clearCalls();
        int asked = 0;
        QObject scope; // the watch ends with this test
        connect(ext, &platform::ScriptedAdExtension::called, &scope,
                [&](const QString &name) { asked += name == QLatin1String("showInterstitial"); });

        // The first showing of the run: the result stands, with no ad; leaving it is counted.
        s().open();
        s().finishBoard();
        QVERIFY(over()->isVisible());
        QCOMPARE(asked, 0);
        QCOMPARE(ads->watchTime(), 0);
        QVERIFY(s().settle());
        itemfinder::tap(s().item(QStringLiteral("playAgain")));
        QCOMPARE(asked, 0);
        QCOMPARE(ads->watchTime(), 1);

        // The second showing brings the ad as the result is left; the new board waits under it.
        s().finishBoard();
        QCOMPARE(asked, 0);
        QVERIFY(s().settle());
        itemfinder::tap(s().item(QStringLiteral("playAgain")));
        QCOMPARE(asked, 1);
        QCOMPARE(ads->watchTime(), 2);
        QVERIFY(control()->playing());
        QCOMPARE(music()->state(), Mp3Player::State::Idle);
        ext->push(QStringLiteral("INTERSTITIAL_OPENED"));
        QVERIFY(ads->isScreenShow());
        s().nowMs += 20000;
        QTest::qWait(400);
        QCOMPARE(control()->clockText(), QStringLiteral("00分00秒"));
        QCOMPARE(music()->state(), Mp3Player::State::Idle);
        ext->push(QStringLiteral("INTERSTITIAL_CLOSED"));
        QCOMPARE(music()->mp3Url(), QStringLiteral("views/Game/Music/6.mp3"));
        s().nowMs += 3000;
        QTRY_COMPARE(control()->clockText(), QStringLiteral("00分03秒"));

        // The third: no ad.
        ext->push(QStringLiteral("interstitial_cache_ok"));
        s().finishBoard();
        QCOMPARE(over()->resultLabel(), QStringLiteral("完全正确\n新纪录：00分03秒"));
        QVERIFY(s().settle());
        itemfinder::tap(s().item(QStringLiteral("continueLearn")));
        QCOMPARE(asked, 1);
        QCOMPARE(ads->watchTime(), 3);
        f.tidy();
    }

    // The board's clock stands while the start panel or a result list lies over it.
    void theClockStandsUnderThePanels()
    {
        s().open();
        s().nowMs += 10000;
        QTRY_COMPARE(control()->clockText(), QStringLiteral("00分10秒"));
        itemfinder::tap(s().item(QStringLiteral("recordsBtn")));
        QVERIFY(s().surface()->gameStartGroup()->isVisible());
        s().nowMs += 60000;
        QTest::qWait(400);
        QCOMPARE(control()->clockText(), QStringLiteral("00分10秒"));
        QVERIFY(s().settle());
        itemfinder::tap(s().item(QStringLiteral("wrongBtn")));
        QVERIFY(s().surface()->wrongList()->isVisible());
        s().nowMs += 30000;
        QTest::qWait(400);
        QCOMPARE(control()->clockText(), QStringLiteral("00分10秒"));
        // Closed, the board runs on from where it stood.
        QVERIFY(s().surface()->closeInner());
        s().nowMs += 5000;
        QTRY_COMPARE(control()->clockText(), QStringLiteral("00分15秒"));
        s().finishBoard();
        QCOMPARE(over()->resultLabel(), QStringLiteral("完全正确\n新纪录：00分15秒"));
    }

    // The pairs counter of every board, first frame of a run included, before any pick.
    void thePairsLeftFromTheFirstFrame_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::newRow("the built-in pairs") << 26;
        QTest::newRow("a short list") << 5;
    }
    void thePairsLeftFromTheFirstFrame()
    {
        QFETCH(int, pairs);
        QQuickItem *label = s().item(QStringLiteral("pairsLeft"));
        s().surface()->setVisible(true);
        s().surface()->setAc(control()->localAc.mid(0, pairs));
        const QString text = QStringLiteral("还剩%1对").arg(qMin(pairs, 18));
        QCOMPARE(label->property("text").toString(), text);
        QVERIFY(s().settle());
        QCOMPARE(label->property("text").toString(), text);
        s().touchPair(QStringLiteral("A"));
        QCOMPARE(label->property("text").toString(), QStringLiteral("还剩%1对").arg(qMin(pairs, 18) - 1));
        // And a new board of the same run.
        control()->continueGame();
        QCOMPARE(label->property("text").toString(), QStringLiteral("还剩18对"));
    }

    // Both parts are padded to two digits, and the minutes may grow to three: 6000 seconds are 100
    // minutes.
    void timeTexts_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << quint64(0) << "00分00秒";
        QTest::newRow("under a minute") << quint64(9) << "00分09秒";
        QTest::newRow("five minutes seven") << quint64(307) << "05分07秒";
        QTest::newRow("65 minutes 7") << quint64(3907) << "65分07秒";
        QTest::newRow("100 minutes") << quint64(6000) << "100分00秒";
    }
    void timeTexts()
    {
        QFETCH(quint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ControlGame::timeText(seconds), text);
    }

    void theRecordSurvivesAStoreReopen()
    {
        s().open();
        // 307 seconds of play and one wrong answer make 309, shown as 05分09秒.
        s().nowMs += 307000;
        s().touch(QStringLiteral("B"));
        s().touch(QStringLiteral("a"));
        s().finishBoard();
        const QVariantMap written = Config::per()->get(QStringLiteral("score1")).toMap();
        QCOMPARE(written.value("score").toInt(), 309);
        // A new run: the store opened again from its file, a new screen.
        QVERIFY(s().build(m_storePath));
        // build() opened the store again from the same file and made a new controller, so this
        // value can only come from what was saved.
        const QVariantMap read = Config::per()->get(QStringLiteral("score1")).toMap();
        QCOMPARE(read.value("score").toInt(), 309);
        QCOMPARE(read.value("time").toString(), QStringLiteral("05分09秒"));
        QCOMPARE(read.value("wrong").toInt(), 1);
        // No game is started here: the list must show the record from the store alone.
        s().surface()->setVisible(true);
        control()->showScoreList();
        QQuickItem *row = s().item(QStringLiteral("scoreRow1"));
        QVERIFY(row && itemfinder::shown(row));
        QCOMPARE(row->property("timeStr").toString(), QStringLiteral("05分09秒"));
        QCOMPARE(row->property("imgUrl").toString(), QStringLiteral("views/Game/GamePicture/starFour.png"));
    }

    // Tip

    static int hintedCells(Scene &scene)
    {
        int n = 0;
        for (int i = 0; i < scene.surface()->cellCount(); ++i)
            n += scene.cell(i)->property("hinted").toBool();
        return n;
    }

    // The child sees and hears the tip: both cells of the pair glow and wiggle for a moment, the
    // letter's name is said, and the written line for the grown-up stands above the board, never
    // over a cell.
    void theTipShowsThePair()
    {
        s().open();
        PlayGameGroup *surface = s().surface();
        QQuickItem *tipBtn = s().item(QStringLiteral("tipBtn"));
        QQuickItem *line = s().item(QStringLiteral("tipGroup"));
        QQuickItem *board = s().item(QStringLiteral("game"));
        QVERIFY(tipBtn->width() >= 48 * 1.15 && tipBtn->height() >= 48 * 1.15);
        Requests cues(cue());

        // "a" picked (top row): its pair lights up.
        s().touch(QStringLiteral("a"));
        itemfinder::tap(tipBtn);
        CustomGameRender *capital = s().cellOf(QStringLiteral("A"));
        CustomGameRender *small = s().cellOf(QStringLiteral("a"));
        QVERIFY(capital->property("hinted").toBool());
        QVERIFY(small->property("hinted").toBool());
        QCOMPARE(hintedCells(s()), 2);
        QCOMPARE(cues.urls.last(), QStringLiteral("Asset/Music/A.mp3"));
        QVERIFY(control()->hasTip());
        QQuickItem *glow = itemfinder::find(capital, QStringLiteral("hintGlow"));
        QVERIFY(glow);
        QTRY_VERIFY(itemfinder::shown(glow) && glow->opacity() > 0.5);
        QQuickItem *tile = itemfinder::find(capital, QStringLiteral("tile"));
        QTRY_VERIFY(qAbs(tile->rotation()) > 2);
        QVERIFY(s().settle());
        QVERIFY(itemfinder::shown(line));
        QCOMPARE(s().item(QStringLiteral("subLabel"))->property("text").toString(),
                 QStringLiteral("找一找：A 和 a"));
        const auto inSurface = [surface](QQuickItem *i) {
            return i->mapRectToItem(surface, QRectF(0, 0, i->width(), i->height()));
        };
        QVERIFY2(
            inSurface(line).bottom() <= inSurface(board).top(),
            qPrintable(QStringLiteral("%1 > %2").arg(inSurface(line).bottom()).arg(inSurface(board).top())));
        // Still glowing a second on, still a while later; then the cells stand still again.
        QTest::qWait(1000);
        QVERIFY(capital->property("hinted").toBool());
        QTRY_VERIFY(!capital->property("hinted").toBool());
        QCOMPARE(hintedCells(s()), 0);
        QTRY_COMPARE(glow->opacity(), 0.0);
        QCOMPARE(tile->rotation(), 0.0);
        // The line stays for the grown-up, and the top row takes its touches.
        QVERIFY(itemfinder::shown(line));
        s().touch(capital);
        QCOMPARE(control()->rightNum(), 1);
        QVERIFY(!surface->tipVisible());

        // Another tap of the tip shows it again (no toggle).
        s().touch(QStringLiteral("b"));
        itemfinder::tap(tipBtn);
        itemfinder::tap(tipBtn);
        QCOMPARE(hintedCells(s()), 2);
        QVERIFY(surface->tipVisible());
        QCOMPARE(cue()->mp3Url(), QStringLiteral("Asset/Music/B.mp3"));
        // A new game forgets it.
        control()->continueGame();
        QVERIFY(!control()->hasTip());
        QCOMPARE(hintedCells(s()), 0);
        QVERIFY(!surface->tipVisible());
    }

    // No letter picked: the line says what to do, for a moment, and nothing counts as a tip.
    void aTipWithNoPickSaysWhatToDo()
    {
        s().open();
        PlayGameGroup *surface = s().surface();
        QQuickItem *line = s().item(QStringLiteral("tipGroup"));
        QVERIFY(!itemfinder::shown(line));
        itemfinder::tap(s().item(QStringLiteral("tipBtn")));
        QVERIFY(itemfinder::shown(line));
        QCOMPARE(surface->subLabel(), QStringLiteral("先点一个字母，再点提示"));
        QCOMPARE(s().item(QStringLiteral("subLabel"))->property("text").toString(),
                 QStringLiteral("先点一个字母，再点提示"));
        QCOMPARE(hintedCells(s()), 0);
        QVERIFY(!control()->hasTip());
        QTRY_VERIFY(!itemfinder::shown(line));
        // A found pair leaves no current pair either.
        s().touchPair(QStringLiteral("C"));
        itemfinder::tap(s().item(QStringLiteral("tipBtn")));
        QCOMPARE(surface->subLabel(), QStringLiteral("先点一个字母，再点提示"));
        QVERIFY(!control()->hasTip());
        // It is never written unless asked for.
        QTRY_VERIFY(!itemfinder::shown(line));
        s().touch(QStringLiteral("D"));
        s().touch(QStringLiteral("e"));
        QVERIFY(!itemfinder::shown(line));
    }

    // Panels and leaving

    void gameOverPanelLeavesOrPlaysAgain()
    {
        s().open();
        QSignalSpy closed(s().surface(), &PlayGameGroup::closeGame);
        s().finishBoard();
        const int serial = s().surface()->boardSerial();
        // Time spent on the game-over panel must not go into the next game, which has to start its
        // clock at zero.
        s().nowMs += 42000;
        itemfinder::tap(s().item(QStringLiteral("playAgain")));
        QVERIFY(!over()->isVisible());
        QCOMPARE(s().surface()->boardSerial(), serial + 1);
        QCOMPARE(control()->rightNum(), 0);
        QVERIFY(control()->playing());
        QCOMPARE(control()->clockText(), QStringLiteral("00分00秒")); // timed from now
        // The first cell was found in the finished game, so being touchable shows that it was set
        // back.
        QVERIFY(s().cell(0)->touchable());
        QCOMPARE(closed.count(), 0);

        s().finishBoard();
        itemfinder::tap(s().item(QStringLiteral("continueLearn")));
        QVERIFY(!over()->isVisible());
        QVERIFY(!s().surface()->isVisible());
        // Leaving by the button also hides the surface, and the two together must tell of the
        // closing only once.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!control()->playing());
        // A finished game leaves the music Stopped; leaving the game brings it to Idle.
        QCOMPARE(music()->state(), Mp3Player::State::Idle);
        // Hidden any other way, it tells again.
        s().surface()->setVisible(true);
        s().surface()->setVisible(false);
        QCOMPARE(closed.count(), 2);
    }

    void aCellReusedForANewBoardStartsAfresh()
    {
        s().open();
        CustomGameRender *first = s().cell(0); // A
        // These touches leave cells in each state a game can give them: A and a found, B and c
        // marked by a mistake, D picked. The new board must clear them all.
        s().touchPair(QStringLiteral("A"));
        s().touch(QStringLiteral("B"));
        s().touch(QStringLiteral("c"));
        s().touch(QStringLiteral("D"));
        s().randomValue = 0.9999;
        control()->continueGame();
        // Cells are kept and refilled, so whatever a cell remembers must be reset when it is given
        // its new letter.
        QCOMPARE(s().cell(0), first); // the same cell object, given a new record
        for (int i = 0; i < 36; ++i) {
            CustomGameRender *c = s().cell(i);
            QCOMPARE(c->text(), s().surface()->ac().at(i));
            QVERIFY(!c->selected());
            QVERIFY(c->touchable());
            QCOMPARE(c->letterColor(), QColor(QStringLiteral("#373737")));
            // Read without waiting: a fade still running from the old board must be cut off, not
            // left to finish on the new letter.
            QCOMPARE(opacityOf(c, "selectRect"), 0.0);
            QCOMPARE(opacityOf(c, "labelTxt"), 1.0);
        }
        // The same letters in the same places still count as a new record.
        s().randomValue = 0;
        control()->continueGame();
        // With the random value at 0 again, both deals give the same letters. A cell that reset
        // only when its text changed would stay found here.
        s().touchPair(QStringLiteral("A"));
        control()->continueGame();
        QVERIFY(s().cell(0)->touchable());
    }

    void wrongCountsLastTheRun()
    {
        s().open();
        s().touch(QStringLiteral("E"));
        s().touch(QStringLiteral("f"));
        control()->continueGame();
        control()->cleanAll();
        // The count is kept in the pair record, which outlives both a new board and cleanAll(),
        // while wrongNum() belongs to one game and starts again at 0.
        QCOMPARE(pairOf('E')->wrong, std::optional<quint32>(1));
        QCOMPARE(control()->wrongNum(), 0);
    }

    void wrongPicksAreKeptPerLetterAcrossRuns()
    {
        s().open();
        s().touch(QStringLiteral("b"));
        s().touch(QStringLiteral("A"));
        s().touch(QStringLiteral("e"));
        s().touch(QStringLiteral("B"));
        control()->continueGame();
        s().touch(QStringLiteral("B"));
        s().touch(QStringLiteral("c"));
        // The first pick of each wrong attempt is charged, by its capital.
        const QVariantMap expected{{QStringLiteral("B"), 2}, {QStringLiteral("E"), 1}};
        QCOMPARE(Config::per()->get(gamerecord::WRONG_PICKS).toMap(), expected);
        // A new run: the store read again from its file.
        QVERIFY(s().build(m_storePath));
        QCOMPARE(Config::per()->get(gamerecord::WRONG_PICKS).toMap(), expected);
    }

    void startPanelAndTheBackKey()
    {
        s().open();
        PlayGameGroup *surface = s().surface();
        GameStartGroup *start = surface->gameStartGroup();
        // The return value tells whether there was a panel to close.
        QVERIFY(!surface->closeInner()); // nothing open
        QQuickItem *records = s().item(QStringLiteral("recordsBtn"));
        QVERIFY(records->width() >= 48 * 1.15);
        itemfinder::tap(records);
        QVERIFY(start->isVisible());
        // The choice stands on all letters; the other one cannot be chosen.
        QQuickItem *all = s().item(QStringLiteral("allClass"));
        QQuickItem *now = s().item(QStringLiteral("nowClass"));
        QVERIFY(all->property("checked").toBool());
        QVERIFY(!now->property("checked").toBool());
        QVERIFY(!now->isEnabled());
        QCOMPARE(now->opacity(), 0.5);
        // The tap goes to a disabled item and must leave the choice as it was.
        itemfinder::tap(now);
        QVERIFY(!now->property("checked").toBool());

        // Choosing a list puts the start panel away, so the next closeInner() has only the list to
        // close.
        itemfinder::tap(s().item(QStringLiteral("wrongBtn")));
        QVERIFY(!start->isVisible());
        QVERIFY(surface->wrongList()->isVisible());
        QVERIFY(surface->closeInner());
        QVERIFY(!surface->wrongList()->isVisible());

        itemfinder::tap(records);
        itemfinder::tap(s().item(QStringLiteral("scoreBtn")));
        QVERIFY(surface->scoreList()->isVisible());
        itemfinder::tap(s().item(QStringLiteral("scoreClose")));
        QVERIFY(!surface->scoreList()->isVisible());

        itemfinder::tap(records);
        QVERIFY(surface->closeInner());
        QVERIFY(!start->isVisible());

        // Start: a new, timed board.
        s().touchPair(QStringLiteral("A"));
        // A pair was found just before, so the right count of 0 after the start shows a new game
        // and not the old board shown again.
        const int serial = surface->boardSerial();
        itemfinder::tap(records);
        itemfinder::tap(s().item(QStringLiteral("startGame")));
        QVERIFY(!start->isVisible());
        QCOMPARE(surface->boardSerial(), serial + 1);
        QCOMPARE(control()->rightNum(), 0);
        QVERIFY(control()->playing());
    }

    void theMusicLoopsUnderTheGame()
    {
        s().open();
        QCOMPARE(music()->soundVolume(), 0.5);
        QCOMPARE(music()->mp3Url(), QStringLiteral("views/Game/Music/6.mp3"));
        // Loading takes real time that the fixed clock does not shorten, hence the long limit.
        QTRY_COMPARE_WITH_TIMEOUT(music()->state(), Mp3Player::State::Playing, 10000);
        s().finishBoard();
        QCOMPARE(music()->state(), Mp3Player::State::Stopped);
        control()->continueGame();
        QCOMPARE(music()->mp3Url(), QStringLiteral("views/Game/Music/6.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(music()->state(), Mp3Player::State::Playing, 10000);
        control()->cleanAll();
        QCOMPARE(music()->state(), Mp3Player::State::Idle);
    }

    void theMusicPausesInTheBackground_data()
    {
        QTest::addColumn<int>("state");
        // The states are carried as plain numbers and cast back where they are set.
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended);
        QTest::newRow("inactive") << int(Qt::ApplicationInactive);
    }
    void theMusicPausesInTheBackground()
    {
        QFETCH(int, state);
        s().open();
        // The music must really play before the app goes to the background; leaving during loading
        // is the case of the next test.
        QTRY_COMPARE_WITH_TIMEOUT(music()->state(), Mp3Player::State::Playing, 10000);
        testsupport::setApplicationState(Qt::ApplicationState(state));
        QCOMPARE(music()->state(), Mp3Player::State::Idle);
        testsupport::setApplicationState(Qt::ApplicationActive);
        // The return asks for the file again, so the music passes through loading once more before
        // it plays.
        QCOMPARE(music()->mp3Url(), QStringLiteral("views/Game/Music/6.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(music()->state(), Mp3Player::State::Playing, 10000);
        // After the game it stays quiet.
        s().finishBoard();
        testsupport::setApplicationState(Qt::ApplicationState(state));
        testsupport::setApplicationState(Qt::ApplicationActive);
        // Coming back restarts the music only while a game is running; after a finished one the
        // whole round trip leaves it Stopped.
        QCOMPARE(music()->state(), Mp3Player::State::Stopped);
    }

    // Sent away the moment the game opens, while its music is still loading: it does not start
    // once loaded, but on the return.
    void theMusicStillLoadingWaitsForTheReturn_data() { theMusicPausesInTheBackground_data(); }
    void theMusicStillLoadingWaitsForTheReturn()
    {
        QFETCH(int, state);
        s().open();
        // If the music were already playing here, the rest of the test would no longer cover a
        // load that ends in the background.
        QCOMPARE(music()->state(), Mp3Player::State::Loading);
        testsupport::setApplicationState(Qt::ApplicationState(state));
        // That something does not happen can only be seen by giving it time, so this waits long
        // enough for a load to end instead of polling.
        QTest::qWait(1500);
        QVERIFY(music()->state() != Mp3Player::State::Playing);
        testsupport::setApplicationState(Qt::ApplicationActive);
        QCOMPARE(music()->mp3Url(), QStringLiteral("views/Game/Music/6.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(music()->state(), Mp3Player::State::Playing, 10000);
    }

    void cellsAreFingerSizedAndTheBoardFits_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("4") << QSize(640, 960);
        QTest::newRow("6") << QSize(414, 736);
        QTest::newRow("x") << QSize(414, 896);
        QTest::newRow("pad") << QSize(683, 911);
        QTest::newRow("small phone") << QSize(320, 568);
    }
    void cellsAreFingerSizedAndTheBoardFits()
    {
        QFETCH(QSize, screen);
        const double dp = qMax(0.5, qMin(screen.width() / 360.0, screen.height() / 640.0));
        // The window takes the phone's size, so that a finger reaches every cell.
        const QSize before = s().window()->size();
        s().window()->resize(screen);
        const auto restore = qScopeGuard([&] { s().window()->resize(before); });
        PlayGameGroup *surface = s().surface();
        surface->setProperty("dp", dp);
        // The game lies below the top bar (60 dp and its scallops).
        s().root()->setSize(QSizeF(screen.width(), screen.height() - 67 * dp));
        s().open();
        QCOMPARE(surface->height(), screen.height() - 67 * dp);
        QQuickItem *board = s().item(QStringLiteral("game"));
        for (int i : {0, 17, 35}) {
            QVERIFY2(s().cell(i)->width() >= 48 * dp - 0.01,
                     qPrintable(QString::number(s().cell(i)->width())));
            QVERIFY(s().cell(i)->height() >= 48 * dp - 0.01);
        }
        const QRectF area = board->mapRectToItem(surface, QRectF(0, 0, board->width(), board->height()));
        QVERIFY(area.left() >= 0 && area.right() <= surface->width());
        QVERIFY2(area.bottom() <= surface->height(), qPrintable(QString::number(area.bottom())));
        QQuickItem *last = s().cell(35);
        const QRectF lastArea = last->mapRectToItem(surface, QRectF(0, 0, last->width(), last->height()));
        QVERIFY(lastArea.bottom() <= surface->height());

        // The result, with the rating card for grown-ups below it: the child's buttons stay clear.
        s().finishBoard();
        QVERIFY(s().settle());
        QQuickItem *card = s().item(QStringLiteral("ratingCard"));
        QVERIFY(itemfinder::shown(card));
        const auto inSurface = [surface](QQuickItem *i) {
            return i->mapRectToItem(surface, QRectF(0, 0, i->width(), i->height()));
        };
        QVERIFY(inSurface(card).bottom() <= surface->height());
        for (const char *name : {"playAgain", "continueLearn", "resultLabel"}) {
            QQuickItem *part = s().item(QLatin1String(name));
            QVERIFY2(itemfinder::shown(part), name);
            QVERIFY2(!inSurface(part).intersects(inSurface(card)), name);
        }
        // The back key inside the game closes the card first; the result stays.
        QVERIFY(surface->property("innerOpen").toBool());
        QVERIFY(surface->closeInner());
        QVERIFY(!itemfinder::shown(card));
        QVERIFY(over()->isVisible());
        QVERIFY(!surface->property("innerOpen").toBool());
    }
};

// It creates the application object before the test object, which the window and the QML engine
// need. The include below brings in the meta-object code of a Q_OBJECT class declared in a source
// file.
QTEST_MAIN(TestGame)
#include "tst_game.moc"
