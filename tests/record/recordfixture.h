#pragma once
// What the record tab's tests share: lesson lists made from the content tree, known samples for
// the microphone test feed (micvoice.h), and the tab in a real QML scene.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantList>
#include <algorithm>
#include <cmath>

#include "custommic.h"
#include "downloadfromserver.h"
#include "lessonrecords.h"
#include "microphonetestfeed.h"
#include "micvoice.h"
#include "recordview.h"

namespace recordfixture {

inline QString contentDir()
{
    return QStringLiteral(MURRIN_CONTENT_DIR);
}

struct Lists {
    QVariantList pictures;
    QVariantList lines;
};

// A lesson's lists as the downloader makes them, read straight from the content tree.
inline Lists fromContent(int id, const QString &classStr)
{
    QFile file(contentDir() + QStringLiteral("/murrin/json/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QVariantList slides = QJsonDocument::fromJson(file.readAll())
                                    .object()
                                    .value(QStringLiteral("content"))
                                    .toObject()
                                    .value(QStringLiteral("slides"))
                                    .toArray()
                                    .toVariantList();
    const QString base = contentDir() + QStringLiteral("/murrin/") + classStr;
    Lists lists;
    for (const QVariant &s : slides) {
        const QVariantMap slide = s.toMap();
        const QString picture = slide.value("library").toMap().value("url").toString();
        lists.pictures.append(QVariantMap{{lesson::PICTURE, QUrl::fromLocalFile(base + picture).toString()}});
        QVariantList records;
        for (const QVariant &l : slide.value("dialogLines").toList()) {
            const QVariantMap line = l.toMap();
            QString sound;
            for (const QVariant &e : line.value("dialogLineSounds").toList())
                if (e.toMap().value("language").toMap().value("langId").toInt() == 1)
                    sound = e.toMap().value("library").toMap().value("url").toString();
            QString study, combined;
            DownLoadFromServer::combineSubtitles(line.value("dialogLineSubtitles").toList(), 1, &study,
                                                 &combined);
            records.append(QVariantMap{{lesson::MP3, QUrl::fromLocalFile(base + sound).toString()},
                                       {lesson::E_SUB, study},
                                       {lesson::C_SUB, combined}});
        }
        lists.lines.append(QVariant(records));
    }
    return lists;
}

// Lists of a given shape (lines per picture) made of lesson 599's pictures and lines, reused in
// turn; each line's text names its place, "p.l".
inline Lists ofShape(const QList<int> &shape)
{
    const Lists real = fromContent(599, QStringLiteral("01"));
    Lists lists;
    int n = 0;
    for (int p = 0; p < shape.size(); ++p) {
        lists.pictures.append(real.pictures.value(p % std::max<int>(1, int(real.pictures.size()))));
        QVariantList records;
        for (int l = 0; l < shape.at(p); ++l, ++n) {
            const QVariantList source = real.lines.value(n % 4).toList();
            QVariantMap record = source.value(l % std::max<int>(1, int(source.size()))).toMap();
            record.insert(lesson::C_SUB, QStringLiteral("%1.%2").arg(p).arg(l));
            records.append(record);
        }
        lists.lines.append(QVariant(records));
    }
    return lists;
}

// The microphone voice and the take's byte form, shared with the whole-app tests.
using micvoice::bigEndian;
using micvoice::fromBigEndian;
using micvoice::gained;
using micvoice::Voice;

// A tab and its two bars wired as RecordTab.qml wires them: the bars' events go to the tab, the
// tab's enabled states to the bars.
inline void wire(RecordView *tab, RecordControlGroup *controls, RecordProgressGroup *progress)
{
    tab->setControlGroup(controls);
    tab->setProgressGroup(progress);
    QObject::connect(controls, &RecordControlGroup::recordControl, tab, &RecordView::recordControl);
    QObject::connect(progress, &RecordProgressGroup::recordPlayControl, tab, &RecordView::recordPlayControl);
    const auto follow = [tab, controls, progress] {
        controls->setRecordEnabled(tab->recordEnabled());
        progress->setPlayEnabled(tab->playEnabled());
    };
    QObject::connect(tab, &RecordView::controlsChanged, controls, follow);
    follow();
}

// The record tab in a window of a phone's size, under a top bar as the lesson screen has it.
inline const char *sceneQml()
{
    return R"(
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Record
Window {
    id: window
    width: 414; height: 736; visible: true
    color: "#E4F4FD"
    readonly property real dp: Theme.dpOf(width, height)
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#E4F4FD" }
            GradientStop { position: 1; color: "#FFF6DD" }
        }
    }
    TopBar {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        dp: window.dp
        title: "字母 Aa"
        backVisible: true
        keyVisible: false
    }
    // Where the lesson screen has its two tabs; the record tab is the chosen one.
    Row {
        id: tabs
        anchors.top: bar.bottom
        anchors.topMargin: 12 * window.dp
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10 * window.dp
        Repeater {
            model: [{ picture: "Asset/classViewAsset/playWhite.png", label: "学一学", chosen: false },
                    { picture: "Asset/classViewAsset/recordBlue.png", label: "读一读", chosen: true }]
            Rectangle {
                required property var modelData
                width: 140 * window.dp
                height: 42 * window.dp
                radius: height / 2
                color: modelData.chosen ? "#FFFFFF" : "#41C4F4"
                Row {
                    anchors.centerIn: parent
                    spacing: 6 * window.dp
                    Image {
                        width: 26 * window.dp
                        height: width
                        source: Device.asset(parent.parent.modelData.picture)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.modelData.label
                        color: parent.parent.modelData.chosen ? "#1F96D8" : "#FFFFFF"
                        font.family: Theme.font
                        font.pixelSize: 17 * window.dp
                        font.bold: true
                    }
                }
            }
        }
    }
    RecordTab {
        objectName: "recordTab"
        anchors.top: tabs.bottom
        anchors.topMargin: 2 * window.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        dp: window.dp
        classStr: "01"
    }
}
)";
}

// Loads the scene at the given size; null when it does not come up.
inline QQuickWindow *loadScene(QQmlApplicationEngine *engine, int width = 414, int height = 736)
{
    // The app's QML modules are linked in; their files live below the resource root.
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->loadData(sceneQml());
    if (engine->rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (!window)
        return nullptr;
    window->resize(width, height);
    return window;
}

} // namespace recordfixture
