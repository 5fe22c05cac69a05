import QtQuick
import Murrin.Shell
import Murrin.Widgets

// One mode tab: reacts when the finger comes down; in its mode, its words are white on the tab
// bar's highlight.
Item {
    id: tab

    property real dp: 1
    // The tab's picture, a packaged path (Asset/Icon/...).
    property string icon
    property string caption
    property bool selected: false

    signal pressed()

    Column {
        anchors.centerIn: parent
        spacing: 1 * tab.dp
        // Takes the room of a line holding the emoji: the square picture centred in a taller line.
        Image {
            readonly property real edge: (tab.selected ? 30 : 26) * tab.dp
            anchors.horizontalCenter: parent.horizontalCenter
            width: edge
            height: 1.17 * edge
            source: Device.asset(tab.icon)
            // decoded once at the selected size, so a change of tab loads nothing; off the UI
            // thread, under the launch image
            sourceSize.width: 30 * tab.dp
            sourceSize.height: 30 * tab.dp
            fillMode: Image.PreserveAspectFit
            smooth: true
            asynchronous: true
        }
        Text {
            id: label
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.caption
            color: tab.selected ? "white" : Theme.ink
            font.family: Theme.font
            font.pixelSize: 16 * tab.dp
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: tab.pressed()
    }
}
