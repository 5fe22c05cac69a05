import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The exit prompt: leave the app, or stay.
Rectangle {
    id: prompt

    // One dp of the screen it covers.
    property real dp: Theme.dpOf(width, height)

    signal leave()
    signal stay()

    color: "#8C1B2A40"

    // Takes every touch while it shows.
    MouseArea {
        anchors.fill: parent
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.84, 340 * prompt.dp)
        height: content.implicitHeight + 48 * prompt.dp
        radius: 30 * prompt.dp
        color: "white"
        border.color: Theme.sun
        border.width: 4 * prompt.dp

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 40 * prompt.dp
            spacing: 10 * prompt.dp
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50 * prompt.dp
                height: 58.5 * prompt.dp
                source: Device.asset("Asset/Icon/wave.png")
                sourceSize.width: 50 * prompt.dp
                sourceSize.height: 50 * prompt.dp
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "要离开字母乐园吗？"
                color: Theme.ink
                wrapMode: Text.Wrap
                font.family: Theme.font
                font.pixelSize: 23 * prompt.dp
                font.bold: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "明天再来和字母们玩吧！"
                color: Theme.inkSoft
                wrapMode: Text.Wrap
                font.family: Theme.font
                font.pixelSize: 16 * prompt.dp
            }
            Item { width: 1; height: 6 * prompt.dp }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14 * prompt.dp
                PillButton {
                    objectName: "exitConfirm"
                    dp: prompt.dp
                    width: (content.width - 14 * prompt.dp) / 2
                    text: "退出"
                    color: "#EEF2F7"
                    textColor: Theme.inkSoft
                    onTapped: prompt.leave()
                }
                PillButton {
                    objectName: "exitCancel"
                    dp: prompt.dp
                    width: (content.width - 14 * prompt.dp) / 2
                    text: "继续学习"
                    onTapped: prompt.stay()
                }
            }
        }
    }
}
