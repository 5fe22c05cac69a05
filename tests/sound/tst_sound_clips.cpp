// Which sounds play from decoded samples and which through the media pipeline, and the decoded
// sounds' store: decoded once, again when the file changes, requests before warm-up, long
// sounds left to the pipeline, a lesson's clips let go while the app's own stay. On the shared
// null sink of the "pulse" fixture.
#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "assets.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "fixtureserver.h"
#include "soundclips.h"
#include "soundprobe.h"
#include "testsupport.h"

using soundprobe::fixture;
using Route = Mp3Player::Route;
using State = Mp3Player::State;

// A player of lesson lines, made as the lesson screens make theirs.
class LinePlayer final : public Mp3Player {
public:
    explicit LinePlayer(QObject *parent) : Mp3Player(1, parent, Making::ShortOnesHeardPart) {}
};

// Samples of `format`: silence, then a tone at `level` of full scale, then silence (milliseconds).
PcmClip clipOf(QAudioFormat::SampleFormat sampleFormat, int channels, int leadMs, int soundMs, int tailMs,
               float level = 0.5f)
{
    PcmClip clip;
    clip.format.setSampleFormat(sampleFormat);
    clip.format.setSampleRate(8000);
    clip.format.setChannelCount(channels);
    const int rate = clip.format.sampleRate();
    for (int f = 0; f < (leadMs + soundMs + tailMs) * rate / 1000; ++f) {
        const bool sounding = f >= leadMs * rate / 1000 && f < (leadMs + soundMs) * rate / 1000;
        const float v = sounding ? level * float(std::sin(f * 0.3 + 0.5)) : 0.0f;
        for (int c = 0; c < channels; ++c) {
            // The sound in the last channel alone: any channel that sounds counts.
            const float here = c == channels - 1 ? v : 0.0f;
            if (sampleFormat == QAudioFormat::Int16) {
                const qint16 i = qint16(here * 32767);
                clip.pcm.append(reinterpret_cast<const char *>(&i), sizeof i);
            } else {
                clip.pcm.append(reinterpret_cast<const char *>(&here), sizeof here);
            }
        }
    }
    return clip;
}

enum class Player { Foreground, Background, Lines };
Q_DECLARE_METATYPE(PcmClip)

class TestSoundClips : public QObject {
    Q_OBJECT
    CustomPlayMp3 *fg() { return CustomPlayMp3::getStance(); }
    CustomPlayMp3Back *bg() { return CustomPlayMp3Back::getStance(); }
    SoundClips *clips() { return SoundClips::getInstance(); }

private slots:
    // A failure here makes Qt Test skip all the test functions, so a missing sound server is
    // reported once instead of as a series of timeouts.
    void initTestCase() { QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "no sound server"); }
    // This runs after each data row as well as after each plain test, so what one row decoded or
    // found too long is not meant to help the next.
    void cleanup()
    {
        testsupport::reset<CustomPlayMp3>();
        testsupport::reset<CustomPlayMp3Back>();
        testsupport::reset<SoundClips>();
    }

    void eachSoundTakesItsRoute_data()
    {
        QTest::addColumn<Player>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("packaged letter")
            << Player::Foreground << QStringLiteral("Asset/Music/A.mp3") << Route::Clip << true;
        QTest::newRow("packaged game cue")
            << Player::Foreground << QStringLiteral("views/Game/Music/2.mp3") << Route::Clip << true;
        QTest::newRow("device path") << Player::Foreground << fixture("tone440.mp3") << Route::Clip << true;
        QTest::newRow("file url") << Player::Foreground
                                  << QUrl::fromLocalFile(fixture("tone440.mp3")).toString() << Route::Clip
                                  << true;
        QTest::newRow("network") << Player::Foreground << QStringLiteral("http://127.0.0.1:%1/tone440.mp3")
                                 << Route::Media << true;
        QTest::newRow("longer than a clip")
            << Player::Foreground << fixture("music440.mp3") << Route::Media << false;
        QTest::newRow("background music")
            << Player::Background << fixture("tone440.mp3") << Route::Media << false;
        QTest::newRow("lesson line") << Player::Lines << fixture("tone440.mp3") << Route::Clip << true;
    }
    void eachSoundTakesItsRoute()
    {
        QFETCH(Player, kind);
        QFETCH(QString, address);
        QFETCH(Route, route);
        QFETCH(bool, toTheEnd);
        soundprobe::FixtureServer http;
        if (address.startsWith(QLatin1String("http"))) {
            QVERIFY(http.serve(QStringLiteral("tone440.mp3")));
            address = address.arg(http.port());
        } else if (!address.startsWith(QLatin1Char('/')) && !address.contains(QLatin1String("://"))) {
            QVERIFY(QFile::exists(platform::Assets::path(address)));
        }
        LinePlayer lines(this);
        Mp3Player *player = kind == Player::Background ? static_cast<Mp3Player *>(bg())
                            : kind == Player::Lines    ? static_cast<Mp3Player *>(&lines)
                                                       : fg();
        QCOMPARE(player->parent(), kind == Player::Lines ? this : nullptr);
        QSignalSpy finished(player, &Mp3Player::mp3PlayFinsih);
        QSignalSpy failed(player, &Mp3Player::loadError);
        player->playMp3(address);
        QTRY_COMPARE_WITH_TIMEOUT(player->state(), State::Playing, 10000);
        // A long sound is found out while decoding, and the pipeline takes it over.
        QTRY_COMPARE_WITH_TIMEOUT(player->route(), route, 10000);
        if (toTheEnd)
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        else
            QTest::qWait(500);
        QCOMPARE(player->state(), toTheEnd ? State::Stopped : State::Playing);
        QCOMPARE(failed.count(), 0);
        player->cleanMp3();
        QCOMPARE(player->route(), Route::None);
        // What was found too long is left to the pipeline from the request on.
        if (address == fixture("music440.mp3")) {
            QVERIFY(clips()->isUnsuitable(SoundClips::localFile(address)));
            player->playMp3(address);
            QCOMPARE(player->route(), Route::Media);
        }
    }

    // A lesson line plays from its first sound to its last: the silence its file carries at
    // either end would lengthen the pause the child hears between lines.
    void theHeardPartLeavesTheSilenceAtTheEnds_data()
    {
        QTest::addColumn<PcmClip>("clip");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("startsWithSound");
        // 10 ms kept before the sound, 30 ms after it.
        QTest::newRow("silence at both ends")
            << clipOf(QAudioFormat::Int16, 1, 170, 500, 160) << 540 << false;
        QTest::newRow("two channels, float") << clipOf(QAudioFormat::Float, 2, 200, 300, 200) << 340 << false;
        QTest::newRow("no silence") << clipOf(QAudioFormat::Int16, 1, 0, 400, 0) << 400 << true;
        QTest::newRow("less silence than is kept")
            << clipOf(QAudioFormat::Int16, 1, 5, 400, 10) << 415 << false;
        // Nothing sounds: played whole, so its length still tells when it ends.
        QTest::newRow("all silence") << clipOf(QAudioFormat::Int16, 1, 300, 0, 0) << 300 << false;
        QTest::newRow("below the silence level")
            << clipOf(QAudioFormat::Int16, 1, 100, 200, 100, PcmClip::SILENCE / 2) << 400 << false;
    }
    void theHeardPartLeavesTheSilenceAtTheEnds()
    {
        QFETCH(PcmClip, clip);
        QFETCH(int, ms);
        QFETCH(bool, startsWithSound);
        const PcmClip part = clip.heardPart();
        QVERIFY(part.isValid());
        QCOMPARE(part.format, clip.format);
        QVERIFY2(std::abs(part.durationMs() - ms) <= 1, qPrintable(QString::number(part.durationMs())));
        QCOMPARE(part.pcm.size() % clip.format.bytesPerFrame(), 0);
        // What is kept is the clip's own samples, in one piece.
        QVERIFY(clip.pcm.contains(part.pcm));
        const int frame = clip.format.bytesPerFrame();
        QCOMPARE(part.pcm.left(frame) != QByteArray(frame, 0), startsWithSound);
    }

    void aSoundIsDecodedOnceUntilItsFileChanges()
    {
        QTemporaryDir dir;
        // A copy in a temporary directory can be replaced below without touching the fixture.
        const QString file = dir.filePath(QStringLiteral("cue.mp3"));
        QVERIFY(QFile::copy(fixture("tone440.mp3"), file));
        QSignalSpy ready(clips(), &SoundClips::ready);
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(file);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QCOMPARE(ready.count(), 1);
        const SoundClips::Clip first = clips()->find(file);
        QVERIFY(first);
        // The length of a decoded mp3 is not exact to the millisecond, so a one-second tone may
        // give anything between 940 and 1060, limits excluded.
        QVERIFY2(std::abs(first->durationMs() - 1000) < 60, qPrintable(QString::number(first->durationMs())));
        // Played again: the same samples, nothing decoded.
        fg()->playMp3(file);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 8000);
        QCOMPARE(ready.count(), 1);
        // The store returns the same clip as before, not an equal one decoded anew.
        QCOMPARE(clips()->find(file), first);

        // The file is replaced by a longer sound (a lesson downloaded again, say).
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::copy(fixture("long440.mp3"), file));
        // The path is unchanged, yet the old samples must not be found any more, even before the
        // new file has been requested.
        QVERIFY(!clips()->find(file));
        fg()->playMp3(file);
        // The count goes from 1 to 2: the replaced file costs exactly one more decode, and the
        // length of about 3000 ms shows that the samples are the new ones.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 8000);
        QVERIFY2(std::abs(clips()->find(file)->durationMs() - 3000) < 60,
                 qPrintable(QString::number(clips()->find(file)->durationMs())));
        fg()->cleanMp3();
    }

    void aLessonsClipsMakeRoomTheAppsOwnStay()
    {
        QSignalSpy ready(clips(), &SoundClips::ready);
        const QStringList own{platform::Assets::path(QStringLiteral("Asset/Music/A.mp3")),
                              platform::Assets::path(QStringLiteral("views/Game/Music/2.mp3"))};
        clips()->warmUp(own);
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), own.size(), 30000);
        // Lines of lessons opened one after another, more of them than the store keeps.
        QTemporaryDir dir;
        const int roughlyKeepable =
            int(SoundClips::MAX_KEPT_BYTES / SoundClips::format().bytesForDuration(3000 * 1000));
        QStringList lines;
        for (int i = 0; i < roughlyKeepable + 4; ++i) {
            lines << dir.filePath(QStringLiteral("line%1.mp3").arg(i));
            QVERIFY(QFile::copy(fixture("long440.mp3"), lines.last()));
        }
        clips()->warmUp(lines);
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), own.size() + lines.size(), 90000);
        const SoundClips::Clip last = clips()->find(lines.last());
        QVERIFY(last);
        const int keepable = int(SoundClips::MAX_KEPT_BYTES / last->pcm.size());
        QVERIFY2(keepable > 1 && keepable < lines.size(), qPrintable(QString::number(keepable)));
        const auto kept = [&] {
            QStringList found;
            for (const QString &line : std::as_const(lines))
                if (clips()->find(line))
                    found << QFileInfo(line).fileName();
            return found;
        };
        const auto names = [&](qsizetype from) {
            QStringList n;
            for (const QString &line : lines.mid(from))
                n << QFileInfo(line).fileName();
            return n;
        };
        // The ones used last stay.
        QCOMPARE(kept(), names(lines.size() - keepable));
        for (const QString &file : own)
            QVERIFY2(clips()->find(file), qPrintable(file));
        // The first line asked for again is decoded again, and the oldest left makes room for it.
        clips()->request(lines.first());
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), own.size() + lines.size() + 1, 30000);
        QVERIFY(clips()->find(lines.first()));
        QVERIFY(!clips()->find(lines.at(lines.size() - keepable)));
        for (const QString &file : own)
            QVERIFY2(clips()->find(file), qPrintable(file));
    }

    void requestsComeBeforeTheWarmUp()
    {
        QStringList packaged = SoundClips::packagedSounds();
        // QChar has no increment operator, so the loop steps through the character code, from A up
        // to and including Z.
        for (QChar letter = QLatin1Char('A'); letter <= QLatin1Char('Z');
             letter = QChar(letter.unicode() + 1))
            QVERIFY2(
                packaged.contains(platform::Assets::path(QStringLiteral("Asset/Music/%1.mp3").arg(letter))),
                qPrintable(packaged.join(QLatin1Char(' '))));
        QVERIFY(packaged.contains(platform::Assets::path(QStringLiteral("views/Game/Music/2.mp3"))));
        // A file that is gone and one that is no sound do not hold up the rest.
        packaged.prepend(fixture("notsound.mp3"));
        // After both prepends the missing file is at index 0 and the invalid one at index 1, ahead
        // of all the real sounds. The later mid(2) relies on this.
        packaged.prepend(fixture("none.mp3"));
        QSignalSpy ready(clips(), &SoundClips::ready);
        clips()->warmUp(packaged);
        const QString asked = fixture("tone1000.mp3");
        // The request comes after the whole list was queued, so being ready first means that it
        // overtook the sounds waiting there.
        clips()->request(asked);
        // The request returns before the sound is decoded; the result is announced later through
        // ready.
        QVERIFY(!clips()->find(asked));
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 8000);
        // The signal's first argument is the path of the decoded file.
        QCOMPARE(ready.first().first().toString(), asked);
        // Every short packaged sound is decoded in the background; the game music is too long.
        const QString music = platform::Assets::path(QStringLiteral("views/Game/Music/6.mp3"));
        QTRY_VERIFY_WITH_TIMEOUT(clips()->isUnsuitable(music), 30000);
        // Three entries never become ready: the missing file, the invalid one and the long music.
        // The sound requested separately adds one, so a list of 30 entries would give 28 signals.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), packaged.size() - 3 + 1, 30000);
        for (const QString &file : packaged.mid(2)) {
            if (file != music)
                QVERIFY2(clips()->find(file), qPrintable(file));
        }
        QVERIFY(!clips()->find(fixture("notsound.mp3")));
        // A letter decoded in the background plays at once.
        fg()->playMp3(QStringLiteral("Asset/Music/B.mp3"));
        // Checked without waiting, since the samples are already in the store when playMp3 chooses
        // the route.
        QCOMPARE(fg()->route(), Route::Clip);
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 1000);
        // The count has not moved, so playing the letter did not decode it again.
        QCOMPARE(ready.count(), packaged.size() - 3 + 1);
    }
};

// The application object has to exist before the players and outlive the test, since playback and
// its signals depend on its event handling. The exit code is zero only when no test failed.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSoundClips test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_clips.moc"
