import QtQuick
import Murrin.Widgets

// A row of the wrong-answer list: the pair's two letters and how often it was missed.
Item {
    id: row

    required property var modelData
    required property int index
    property real dp: 1

    objectName: "wrongRow" + index
    height: 56 * dp

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3 * row.dp
        anchors.bottomMargin: 3 * row.dp
        radius: 16 * row.dp
        color: row.index % 2 === 0 ? "#FFF1EE" : "#FFF8E6"
    }
    Text {
        textFormat: Text.PlainText
        x: 18 * row.dp
        anchors.verticalCenter: parent.verticalCenter
        text: row.modelData.capital + "  " + row.modelData.small
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: 26 * row.dp
        font.bold: true
    }
    Text {
        objectName: "wrongCount"
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.rightMargin: 18 * row.dp
        anchors.verticalCenter: parent.verticalCenter
        text: "找错 " + row.modelData.wrong + " 次"
        color: Theme.berry
        font.family: Theme.font
        font.pixelSize: 18 * row.dp
        font.bold: true
    }
}
