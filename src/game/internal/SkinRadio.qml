import QtQuick
import Murrin.Widgets

// The look of a two-way choice: a round mark with a dot when selected, the label red when
// selected, the whole control at half opacity when disabled.
Item {
    id: radio

    property real dp: 1
    property string text
    property bool checked: false

    signal tapped()

    implicitWidth: mark.width + 10 * dp + label.implicitWidth
    implicitHeight: 48 * dp
    opacity: enabled ? 1 : 0.5

    Rectangle {
        id: mark
        anchors.verticalCenter: parent.verticalCenter
        width: 26 * radio.dp
        height: width
        radius: width / 2
        color: "white"
        border.color: radio.checked ? "#FF0000" : Theme.inkSoft
        border.width: 3 * radio.dp
        scale: area.pressed ? 0.88 : 1
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.46
            height: width
            radius: width / 2
            color: "#FF0000"
            visible: radio.checked
        }
    }
    Text {
        id: label
        textFormat: Text.PlainText
        anchors.left: mark.right
        anchors.leftMargin: 10 * radio.dp
        anchors.verticalCenter: parent.verticalCenter
        text: radio.text
        color: radio.checked ? "#FF0000" : Theme.ink
        font.family: Theme.font
        font.pixelSize: 18 * radio.dp
        font.bold: radio.checked
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: radio.tapped()
    }
}
