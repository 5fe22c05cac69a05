pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Parents

// A letter's figures at the top of its detail: its lesson heard, its lines recorded, its two
// tracing stars and its wrong answers in the game.
Rectangle {
    id: figures

    property real dp: 1
    property ParentsCorner corner

    height: 92 * figures.dp
    radius: 22 * figures.dp
    color: "white"
    Row {
        anchors.fill: parent
        anchors.margins: 8 * figures.dp
        Chip {
            objectName: "detailHeard"
            value: figures.corner && figures.corner.detailHeard > 0 ? figures.corner.detailHeard + " 次" : "还没有"
            caption: "课程听完"
        }
        Chip {
            objectName: "detailRecorded"
            value: !figures.corner || !figures.corner.detailOnDevice ? "未下载"
                : figures.corner.detailRecorded + "/" + figures.corner.detailLines
            caption: "跟读录音"
        }
        Column {
            objectName: "detailStars"
            width: (figures.width - 16 * figures.dp) / 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4 * figures.dp
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4 * figures.dp
                Repeater {
                    model: figures.corner ? [figures.corner.detailCapitalStar, figures.corner.detailSmallStar] : []
                    Column {
                        id: star
                        required property bool modelData
                        required property int index
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 24 * figures.dp
                            height: 24 * figures.dp
                            opacity: star.modelData ? 1 : 0.18
                            source: Device.asset("Asset/Icon/star.png")
                            sourceSize.width: 24 * figures.dp
                            sourceSize.height: 24 * figures.dp
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: star.index === 0 ? "大写" : "小写"
                            color: Theme.ink
                            font.family: Theme.font
                            font.pixelSize: 11 * figures.dp
                        }
                    }
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "描红星星"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 12 * figures.dp
            }
        }
        Chip {
            objectName: "detailWrong"
            value: figures.corner && figures.corner.detailWrongPicks > 0 ? figures.corner.detailWrongPicks + " 次" : "没有"
            caption: "游戏认错"
        }
    }

    component Chip: Column {
        id: chip
        property string value
        property string caption
        width: (figures.width - 16 * figures.dp) / 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * figures.dp
        Text {
            objectName: "value"
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: chip.value
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 16 * figures.dp
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: chip.caption
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 12 * figures.dp
        }
    }
}
