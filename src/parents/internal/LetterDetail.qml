pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets
import Murrin.Parents

// One letter's detail: its figures, then every line of its lesson with the model voice's button
// and, where the child recorded the line, the take's button beside it.
Item {
    id: detail

    property real dp: 1
    property ParentsCorner corner

    Column {
        id: top
        x: 14 * detail.dp
        y: 12 * detail.dp
        width: detail.width - 28 * detail.dp
        spacing: 12 * detail.dp
        bottomPadding: 8 * detail.dp

        DetailFigures {
            width: parent.width
            dp: detail.dp
            corner: detail.corner
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            leftPadding: 4 * detail.dp
            wrapMode: Text.Wrap
            text: !detail.corner || !detail.corner.detailOnDevice
                ? "这一课还没有下载到这台设备上。在“学字母”里点这个字母下载后，孩子就可以跟读录音了。"
                : detail.corner.detailRecorded > 0 ? "点“原声”听课程里的读音，点“录音”听孩子读的。"
                : "孩子还没有为这一课录音。"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 14 * detail.dp
        }
    }

    ListView {
        id: list
        objectName: "lineList"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14 * detail.dp
        anchors.rightMargin: 14 * detail.dp
        bottomMargin: 20 * detail.dp
        // Rows are made as they come into view, none ahead of time (a new letter would cancel
        // them half made).
        cacheBuffer: 0
        spacing: 8 * detail.dp
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: detail.corner ? detail.corner.lines : null

        delegate: Rectangle {
            id: line
            required property int index
            required property string text
            required property string subtitle
            required property bool hasTake
            required property string playing
            required property real progress
            objectName: "lineRow" + index
            width: list.width
            height: Math.max(lineTexts.height + 24 * detail.dp, 76 * detail.dp)
            radius: 18 * detail.dp
            color: "white"

            Column {
                id: lineTexts
                x: 14 * detail.dp
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - buttons.width - 28 * detail.dp
                spacing: 2 * detail.dp
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: (line.index + 1) + ". " + line.text
                    color: Theme.ink
                    font.family: Theme.font
                    font.pixelSize: 17 * detail.dp
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                    visible: text !== ""
                    // The combined subtitle without its first line, which is the line itself.
                    text: line.subtitle.split("\n").slice(1).join("  ")
                    color: Theme.inkSoft
                    font.family: Theme.font
                    font.pixelSize: 13 * detail.dp
                }
                Rectangle {
                    width: parent.width
                    height: 4 * detail.dp
                    radius: height / 2
                    color: Theme.line
                    visible: line.playing !== ""
                    Rectangle {
                        width: parent.width * Math.min(1, line.progress)
                        height: parent.height
                        radius: height / 2
                        color: line.playing === "take" ? Theme.berry : Theme.sky
                    }
                }
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 10 * detail.dp
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * detail.dp
                SoundButton {
                    objectName: "modelButton" + line.index
                    dp: detail.dp
                    caption: "原声"
                    active: line.playing === "model"
                    onTapped: detail.corner.playModel(line.index)
                }
                SoundButton {
                    objectName: "takeButton" + line.index
                    visible: line.hasTake
                    dp: detail.dp
                    caption: "录音"
                    tint: Theme.berry
                    pale: "#FFDDD8"
                    active: line.playing === "take"
                    onTapped: detail.corner.playTake(line.index)
                }
                Item {
                    visible: !line.hasTake
                    width: 54 * detail.dp
                    height: 60 * detail.dp
                    Text {
                        anchors.centerIn: parent
                        text: "未录音"
                        color: "#B5BCCB"
                        font.family: Theme.font
                        font.pixelSize: 12 * detail.dp
                    }
                }
            }
        }
    }
}
