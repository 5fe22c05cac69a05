#pragma once
// A lesson screen in its real look, in a window of a phone's size, playing a lesson made of the
// content tree's pictures and known sounds.

#include <functional>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>

#include "classview.h"
#include "config.h"
#include "downloadfromserver.h"
#include "itemfinder.h"
#include "learnclassview.h"
#include "lessonrecords.h"
#include "subitemrender.h"
#include "subtitlerows.h"

namespace playerscene {

using subtitlerows::rowOf;
using subtitlerows::rowsOf;

// A picture of lesson 01 in the content tree.
inline QString picture(int n)
{
    // Four pictures are used in rotation, so picture 5 shows p1.png again.
    return QUrl::fromLocalFile(QStringLiteral(MURRIN_CONTENT_DIR "/murrin/01/images/p%1.png").arg(n % 4))
        .toString();
}

// A sound made for the tests (tests/sound/make-fixtures.sh).
inline QString sound(const QString &name = QStringLiteral("short.mp3"))
{
    return QUrl::fromLocalFile(QStringLiteral(MURRIN_SOUND_FIXTURES "/") + name).toString();
}

inline QString combined(int p, int l)
{
    return QStringLiteral("Line %1.%2\n第%1幅第%2句\n/laɪn %1 %2/").arg(p).arg(l);
}

// A lesson of lines.size() pictures with lines[p] lines each, every line the same short sound.
struct Lesson {
    // By default four pictures with six lines in all; the length of this list sets the number of
    // pictures.
    QList<int> lines{2, 1, 2, 1};
    QString video = QStringLiteral("A.flv");
    // The outer spaces and the indented second line reach the screen untouched, whereas
    // ContentLesson trims its key.
    QString key = QStringLiteral("  Aa [eɪ]\n      小苹果，红红的，A 开头的苹果 apple。  ");
    QString lineSound = sound();

    QVariantList images() const
    {
        QVariantList out;
        for (int p = 0; p < lines.size(); ++p) {
            QVariantMap record{{lesson::PICTURE, picture(p)}, {lesson::VIDEO, video}};
            // The key goes on the first picture only, as in the downloader's records.
            if (p == 0)
                record.insert(lesson::KEY, key);
            out << record;
        }
        return out;
    }
    QVariantList sounds() const
    {
        QVariantList out;
        for (int p = 0; p < lines.size(); ++p) {
            QVariantList picture;
            for (int l = 0; l < lines.at(p); ++l)
                picture << QVariantMap{{lesson::MP3, lineSound},
                                       {lesson::E_SUB, QStringLiteral("Line %1.%2").arg(p).arg(l)},
                                       {lesson::C_SUB, combined(p, l)}};
            // The QVariant wrapper keeps the picture's lines together as one element. Streaming
            // the bare list would append its lines one by one, and the outer list would no longer
            // match the pictures.
            out << QVariant(picture);
        }
        return out;
    }
};

// A lesson of the content tree as the downloader would hand it over, read straight from content/
// (class 1 is lesson 599) and the packaged class additions.
struct ContentLesson {
    QVariantList images;
    QVariantList sounds;

    // An unreadable lesson document gives empty lists. An unreadable additions file leaves only
    // the key and video empty.
    static ContentLesson of(int classNumber)
    {
        ContentLesson out;
        // The number is padded to two digits, so class 1 reads from folder "01".
        const QString folder =
            QStringLiteral(MURRIN_CONTENT_DIR "/murrin/%1").arg(classNumber, 2, 10, QLatin1Char('0'));
        QFile json(QStringLiteral(MURRIN_CONTENT_DIR "/murrin/json/%1.json").arg(598 + classNumber));
        if (!json.open(QIODevice::ReadOnly))
            return out;
        const QVariantMap content = QJsonDocument::fromJson(json.readAll())
                                        .object()
                                        .value(QLatin1String("content"))
                                        .toObject()
                                        .toVariantMap();
        QString key;
        QString video;
        QFile xml(QStringLiteral(MURRIN_SOURCE_ASSETS "/XML/classAddition.xml"));
        if (xml.open(QIODevice::ReadOnly)) {
            QXmlStreamReader reader(&xml);
            int n = 0;
            while (reader.readNextStartElement()) {
                // Going on without skipping steps into the root element, so the next start
                // elements are its children, one per class.
                if (reader.name() == QLatin1String("xml"))
                    continue;
                // Classes are known by position alone, counted from 1.
                ++n;
                // Each child must be read or skipped to its end, for other classes too; otherwise
                // its end tag would stop this loop early and upset the count.
                while (reader.readNextStartElement()) {
                    if (n == classNumber && reader.name() == QLatin1String("key"))
                        key = reader.readElementText().trimmed();
                    else if (n == classNumber && reader.name() == QLatin1String("video"))
                        video = reader.readElementText().trimmed();
                    else
                        reader.skipCurrentElement();
                }
            }
        }
        // Works for slides and sounds alike, as both keep their path under library.url; the path
        // supplies the slash after the folder.
        auto url = [&](const QVariant &entry) {
            return QUrl::fromLocalFile(folder + entry.toMap()
                                                    .value(QStringLiteral("library"))
                                                    .toMap()
                                                    .value(QStringLiteral("url"))
                                                    .toString())
                .toString();
        };
        const QVariantList slides = content.value(QStringLiteral("slides")).toList();
        for (qsizetype p = 0; p < slides.size(); ++p) {
            const QVariantMap slide = slides.at(p).toMap();
            QVariantMap record{{lesson::PICTURE, url(slide)}, {lesson::VIDEO, video}};
            if (p == 0)
                record.insert(lesson::KEY, key);
            out.images << record;
            QVariantList lines;
            for (const QVariant &lineValue : slide.value(QStringLiteral("dialogLines")).toList()) {
                const QVariantMap line = lineValue.toMap();
                QString study, combinedText;
                DownLoadFromServer::combineSubtitles(
                    line.value(QStringLiteral("dialogLineSubtitles")).toList(), 1, &study, &combinedText);
                lines << QVariantMap{
                    {lesson::MP3, url(line.value(QStringLiteral("dialogLineSounds")).toList().value(0))},
                    {lesson::E_SUB, study},
                    {lesson::C_SUB, combinedText}};
            }
            out.sounds << QVariant(lines);
        }
        return out;
    }
};

class Scene {
public:
    Scene()
    {
        // Lets the engine find the Murrin.Player module in the compiled-in resources.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(int(Config::self()->screenWidth()), int(Config::self()->screenHeight()));
        m_window.show();
    }
    // Deletes the screen while the window and engine it depends on still exist; members are
    // destroyed only after this body.
    ~Scene() { drop(); }

    bool exposed() { return QTest::qWaitForWindowExposed(&m_window); }

    // A new lesson screen (the old one goes); null with the component's errors on failure.
    // made() sees the screen before the window first draws it: on a loaded machine the lesson's
    // first line may be asked for while the first frame is still coming.
    using Made = std::function<void(ClassView *)>;

    ClassView *build(const Lesson &lesson, const QString &classStr = QStringLiteral("01"),
                     const Made &made = {})
    {
        return build(lesson.images(), lesson.sounds(), classStr, made);
    }
    ClassView *build(const ContentLesson &lesson, const QString &classStr, const Made &made = {})
    {
        return build(lesson.images, lesson.sounds, classStr, made);
    }
    ClassView *build(const QVariantList &images, const QVariantList &sounds, const QString &classStr,
                     const Made &made = {})
    {
        drop();
        QQmlComponent component(&m_engine);
        component.setData("import Murrin.Player\nLessonScreen {}\n",
                          QUrl(QStringLiteral("qrc:/player_test.qml")));
        QObject *object = component.createWithInitialProperties({{QStringLiteral("imageUrlArray"), images},
                                                                 {QStringLiteral("mp3UrlArray"), sounds},
                                                                 {QStringLiteral("classStr"), classStr}});
        m_screen = qobject_cast<ClassView *>(object);
        if (!m_screen) {
            qWarning().noquote() << component.errorString();
            delete object;
            return nullptr;
        }
        m_screen->setParentItem(m_window.contentItem());
        m_screen->setSize(m_window.size());
        if (made)
            made(m_screen);
        settle();
        return m_screen;
    }
    void drop()
    {
        delete m_screen;
        m_screen = nullptr;
    }

    // Lets the window lay out and draw what changed (lists build their rows when polished).
    void settle()
    {
        // The spy exists before the update is asked for, so the frame cannot be missed. The wait's
        // result is ignored: a window that draws nothing just costs a second.
        QSignalSpy drawn(&m_window, &QQuickWindow::frameSwapped);
        m_window.update();
        drawn.wait(1000);
    }

    QQuickWindow *window() { return &m_window; }
    ClassView *screen() const { return m_screen; }
    // Null until a build succeeds.
    LearnClassView *learn() const { return m_screen ? m_screen->learn() : nullptr; }
    QQuickItem *item(const QString &name) const { return itemfinder::find(m_screen, name); }
    // Null when the item is of another type, so callers should check before use.
    template <class T> T *part(const QString &name) const { return qobject_cast<T *>(item(name)); }

    // A finger dragged across the picture by (dx, dy), in steps.
    void drag(double dx, double dy)
    {
        // The drag starts at the centre of the swipe area; distances are cut to whole pixels.
        QQuickItem *area = item(QStringLiteral("swipeArea"));
        const QPoint from = itemfinder::centreOf(area);
        itemfinder::drag(&m_window, from, from + QPoint(int(dx), int(dy)));
    }
    // A swipe towards the left (the next picture) or the right, across half the picture.
    void swipe(int direction) { drag(direction * 0.5 * Config::self()->pictureWidth(), 4); }

    void tap(const QString &name) { itemfinder::tap(item(name)); }

private:
    // Declared before the window so that it is destroyed after it.
    QQmlEngine m_engine;
    QQuickWindow m_window;
    ClassView *m_screen = nullptr;
};

// Records the lines asked to play: (picture, line).
class LineLog : public QObject {
public:
    // Hears only lines begun after it is made. The log is the connection's context object, so the
    // connection ends with it.
    explicit LineLog(LearnClassView *learn)
    {
        connect(learn, &LearnClassView::playLine, this, [this](quint32 p, quint32 l) {
            lines.append({int(p), int(l)});
        });
    }
    QList<QPair<int, int>> lines;
    // Gives (-1, -1) when nothing has played, which no real picture and line can equal.
    QPair<int, int> last() const { return lines.isEmpty() ? QPair<int, int>{-1, -1} : lines.last(); }
    int count() const { return int(lines.size()); }
};

} // namespace playerscene
