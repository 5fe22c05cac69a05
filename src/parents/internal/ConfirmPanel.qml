import QtQuick
import Murrin.Widgets

// Asks before an action that deletes: what goes, what stays, and the two answers.
Rectangle {
    id: panel

    property real dp: 1
    // "recordings" or "progress".
    property string action
    property int takes

    signal yes()
    signal no()

    color: "#99203040"
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(panel.width * 0.88, 360 * panel.dp)
        height: column.height + 44 * panel.dp
        radius: 26 * panel.dp
        color: "white"

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 44 * panel.dp
            spacing: 14 * panel.dp

            Text {
                objectName: "confirmTitle"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: panel.action === "recordings" ? "删除全部录音？" : "重置全部学习进度？"
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 21 * panel.dp
                font.bold: true
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
                lineHeight: 1.2
                text: panel.action === "recordings"
                    ? "孩子录下的 " + panel.takes + " 段声音会从这台设备上彻底删除，无法找回。课程和学习进度会保留。"
                    : "听课次数、描红星星、游戏成绩和认错记录，以及每天的学习时间都会清除，无法找回。录音和已下载的课程会保留。"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 15 * panel.dp
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12 * panel.dp
                PillButton {
                    objectName: "confirmNo"
                    width: (column.width - 12 * panel.dp) / 2
                    dp: panel.dp
                    color: "#EEF1F6"
                    textColor: Theme.ink
                    text: "取消"
                    onTapped: panel.no()
                }
                PillButton {
                    objectName: "confirmYes"
                    width: (column.width - 12 * panel.dp) / 2
                    dp: panel.dp
                    color: Theme.berry
                    text: panel.action === "recordings" ? "删除" : "重置"
                    onTapped: panel.yes()
                }
            }
        }
    }
}
