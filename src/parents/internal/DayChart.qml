pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets
import Murrin.Parents

// The last two weeks as bars: the minutes of each day, stacked by mode. A day without use stands
// as an empty bar.
Rectangle {
    id: chart

    property real dp: 1
    property DayListModel days
    property int scaleMinutes: 10
    property int totalMinutes: 0
    readonly property var modes: [
        { role: "video", caption: "看视频", color: Theme.sky },
        { role: "learn", caption: "学字母", color: Theme.sunDeep },
        { role: "game", caption: "玩游戏", color: Theme.grass },
        { role: "write", caption: "练书写", color: Theme.berry }
    ]

    implicitHeight: column.height + 28 * dp
    radius: 22 * dp
    color: "white"

    Column {
        id: column
        x: 16 * chart.dp
        y: 14 * chart.dp
        width: chart.width - 32 * chart.dp
        spacing: 10 * chart.dp

        Item {
            width: parent.width
            height: title.height
            Text {
                id: title
                text: "近两周每天的学习时间"
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 17 * chart.dp
                font.bold: true
            }
            Text {
                objectName: "chartTotal"
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.baseline: title.baseline
                text: "共 " + chart.totalMinutes + " 分钟"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 14 * chart.dp
            }
        }

        // The bars over two guide lines: the top of the scale and its half.
        Item {
            id: plot
            objectName: "chartPlot"
            readonly property real barsHeight: 120 * chart.dp
            readonly property real labelWidth: 44 * chart.dp
            width: parent.width
            height: barsHeight + 40 * chart.dp

            Repeater {
                model: [1, 0.5]
                Item {
                    id: guide
                    required property real modelData
                    y: 16 * chart.dp + plot.barsHeight * (1 - guide.modelData)
                    width: plot.width
                    Rectangle {
                        x: plot.labelWidth
                        width: plot.width - plot.labelWidth
                        height: 1
                        color: Theme.line
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.top
                        text: Math.round(chart.scaleMinutes * guide.modelData) + "分钟"
                        color: Theme.inkSoft
                        font.family: Theme.font
                        font.pixelSize: 11 * chart.dp
                    }
                }
            }

            Row {
                id: bars
                x: plot.labelWidth
                width: plot.width - plot.labelWidth
                Repeater {
                    id: dayRepeater
                    model: chart.days
                    delegate: Item {
                        id: day
                        required property int index
                        required property string label
                        required property int minutes
                        required property bool today
                        required property real video
                        required property real learn
                        required property real game
                        required property real write
                        objectName: "dayBar" + index
                        width: bars.width / Math.max(1, dayRepeater.count)
                        height: plot.height

                        // Every day's empty bar.
                        Rectangle {
                            id: track
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 16 * chart.dp
                            width: Math.min(day.width * 0.62, 18 * chart.dp)
                            height: plot.barsHeight
                            radius: 4 * chart.dp
                            color: "#F0F3F8"
                        }
                        Column {
                            anchors.bottom: track.bottom
                            anchors.horizontalCenter: track.horizontalCenter
                            width: track.width
                            Repeater {
                                // Top to bottom: writing, game, lesson, video.
                                model: [3, 2, 1, 0]
                                Rectangle {
                                    required property int modelData
                                    readonly property real part: modelData === 0 ? day.video
                                        : modelData === 1 ? day.learn : modelData === 2 ? day.game : day.write
                                    objectName: "dayBar" + day.index + "_" + chart.modes[modelData].role
                                    width: track.width
                                    height: Math.min(1, part) * plot.barsHeight
                                    color: chart.modes[modelData].color
                                }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 16 * chart.dp + plot.barsHeight * (1 - Math.min(1, day.video + day.learn + day.game + day.write)) - height - 1 * chart.dp
                            visible: day.minutes > 0
                            text: day.minutes
                            color: Theme.ink
                            font.family: Theme.font
                            font.pixelSize: 10 * chart.dp
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 20 * chart.dp + plot.barsHeight
                            text: day.label
                            color: day.today ? Theme.ink : Theme.inkSoft
                            font.family: Theme.font
                            font.pixelSize: (day.today ? 11 : 10) * chart.dp
                            font.bold: day.today
                        }
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 14 * chart.dp
            Repeater {
                model: chart.modes
                Row {
                    id: key
                    required property var modelData
                    spacing: 5 * chart.dp
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12 * chart.dp
                        height: 12 * chart.dp
                        radius: 3 * chart.dp
                        color: key.modelData.color
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: key.modelData.caption
                        color: Theme.inkSoft
                        font.family: Theme.font
                        font.pixelSize: 13 * chart.dp
                    }
                }
            }
        }
    }
}
