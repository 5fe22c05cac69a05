import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Player

// The look of the key panel: the class's key text on a card that scrolls, and a close button.
ClassMessageGroup {
    id: panel

    property real dp: 1

    visible: false
    implicitHeight: 18 * dp + heading.height + 12 * dp + message.implicitHeight + 24 * dp

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 28 * panel.dp
        color: Theme.cream
        border.color: Theme.sun
        border.width: 4 * panel.dp

        Row {
            id: heading
            x: 22 * panel.dp
            y: 18 * panel.dp
            spacing: 10 * panel.dp
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 36 * panel.dp
                height: width
                source: Device.asset("Asset/learnClassAsset/key.png")
                sourceSize.width: 96
                sourceSize.height: 96
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "记一记"
                color: Theme.sunDeep
                font.family: Theme.font
                font.pixelSize: 24 * panel.dp
                font.bold: true
            }
        }
        Flickable {
            id: scrollerGroup
            objectName: "scrollerGroup"
            anchors.top: heading.bottom
            anchors.topMargin: 12 * panel.dp
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 22 * panel.dp
            anchors.rightMargin: 22 * panel.dp
            anchors.bottomMargin: 20 * panel.dp
            contentHeight: message.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Text {
                id: message
                objectName: "subMessage"
                textFormat: Text.PlainText
                width: scrollerGroup.width
                text: panel.subMessage
                wrapMode: Text.Wrap
                lineHeight: 1.3
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 19 * panel.dp
            }
        }
    }
    PictureButton {
        objectName: "messageClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: -10 * panel.dp
        anchors.topMargin: -14 * panel.dp
        dp: panel.dp
        size: 50 * panel.dp
        source: Device.asset("Asset/learnClassAsset/close.png")
        onTapped: panel.close()
    }
}
