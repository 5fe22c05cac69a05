import QtQuick
import Murrin.Widgets

// A big rounded button with a caption; at least 48 dp tall for a small finger.
Item {
    id: button

    property real dp: 1
    property string text
    property color color: Theme.sun
    property color textColor: "white"
    property color edgeColor: Qt.darker(color, 1.18)

    signal tapped()

    implicitWidth: Math.max(120 * dp, caption.implicitWidth + 48 * dp)
    implicitHeight: 54 * dp

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4 * button.dp
        radius: height / 2
        color: button.edgeColor
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: area.pressed ? 0 : 4 * button.dp
        anchors.topMargin: area.pressed ? 4 * button.dp : 0
        radius: height / 2
        color: button.color

        Text {
            id: caption
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: button.text
            color: button.textColor
            font.family: Theme.font
            font.pixelSize: 20 * button.dp
            font.bold: true
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
