import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The network-error panel: a picture, a caption, a hint and a button; a press anywhere on it closes it.
Item {
    id: panel

    // One dp of the screen it covers.
    property real dp: Theme.dpOf(width, height)
    property string title: "网络好像断开了"
    property string hint
    property url picture: Device.asset("Asset/Icon/antenna.png")

    signal pressed()

    MouseArea {
        anchors.fill: parent
        onClicked: panel.pressed()
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.84, 340 * panel.dp)
        height: content.implicitHeight + 48 * panel.dp
        radius: 30 * panel.dp
        color: "white"
        border.color: Theme.berry
        border.width: 4 * panel.dp

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 40 * panel.dp
            spacing: 10 * panel.dp
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50 * panel.dp
                height: 58.5 * panel.dp
                source: panel.picture
                sourceSize.width: 50 * panel.dp
                sourceSize.height: 50 * panel.dp
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: panel.title
                color: Theme.ink
                wrapMode: Text.Wrap
                font.family: Theme.font
                font.pixelSize: 23 * panel.dp
                font.bold: true
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: text !== ""
                text: panel.hint
                color: Theme.inkSoft
                wrapMode: Text.Wrap
                font.family: Theme.font
                font.pixelSize: 16 * panel.dp
            }
            Item { width: 1; height: 6 * panel.dp }
            PillButton {
                objectName: "netOk"
                anchors.horizontalCenter: parent.horizontalCenter
                dp: panel.dp
                text: "知道了"
                color: Theme.sky
                onTapped: panel.pressed()
            }
        }
    }
}
