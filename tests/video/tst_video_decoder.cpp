// A video's decoders take the few threads the app gives them, not one per core: once the video
// panel is made, the packaged video played, every decoder of its pipeline looked at as it joins.
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <glib-object.h>
#include <memory>

#include <QMediaPlayer>
#include <QVideoSink>

#include "composition.h"
#include "decoderthreads.h"
#include "testsupport.h"
#include "videofixture.h"
#include "videogroup.h"

namespace {
// The decoders seen joining a pipeline, held until the end of the test.
QMutex g_lock;
QList<GObject *> g_decoders;

gboolean onAdded(GSignalInvocationHint *, guint count, const GValue *params, gpointer)
{
    if (count < 3 || !G_VALUE_HOLDS_OBJECT(&params[2]))
        return TRUE;
    GObject *element = static_cast<GObject *>(g_value_get_object(&params[2]));
    if (element && g_str_has_prefix(G_OBJECT_TYPE_NAME(element), "avdec_")) {
        const QMutexLocker locked(&g_lock);
        if (!g_decoders.contains(element))
            g_decoders << static_cast<GObject *>(g_object_ref(element));
    }
    return TRUE;
}
} // namespace

class TestVideoDecoder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = videofixture::missingVideoElement();
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        testsupport::resetConfig();
    }

    void aVideosDecodersTakeFewThreads()
    {
        const std::unique_ptr<VideoGroup> panel = std::make_unique<VideoGroup>();
        const GType bin = g_type_from_name("GstBin");
        QVERIFY2(bin, "the media backend is not up");
        g_signal_add_emission_hook(g_signal_lookup("deep-element-added", bin), 0, onAdded, nullptr, nullptr);
        QMediaPlayer player;
        QVideoSink sink;
        player.setVideoSink(&sink);
        FrameRecorder frames(&sink, false);
        player.setSource(QUrl::fromLocalFile(videofixture::packagedVideo(QStringLiteral("A.flv"))));
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(frames.count >= 3, 20000);
        const QMutexLocker locked(&g_lock);
        QStringList seen;
        for (GObject *decoder : std::as_const(g_decoders)) {
            // An audio decoder has no threads to set.
            if (!g_object_class_find_property(G_OBJECT_GET_CLASS(decoder), "max-threads"))
                continue;
            gint threads = -1;
            g_object_get(decoder, "max-threads", &threads, nullptr);
            seen << QStringLiteral("%1: %2").arg(QString::fromUtf8(G_OBJECT_TYPE_NAME(decoder))).arg(threads);
            QVERIFY2(threads == video::DECODER_THREADS, qPrintable(seen.join(QStringLiteral(", "))));
        }
        // The picture's decoder at least.
        QVERIFY2(seen.join(QLatin1Char(' ')).contains(QLatin1String("avdec_h264")),
                 qPrintable(seen.join(QStringLiteral(", "))));
    }

    void cleanupTestCase()
    {
        const QMutexLocker locked(&g_lock);
        for (GObject *decoder : std::as_const(g_decoders))
            g_object_unref(decoder);
        g_decoders.clear();
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    TestVideoDecoder test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_video_decoder.moc"
