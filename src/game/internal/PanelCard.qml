import QtQuick
import Murrin.Widgets

// A dimmed layer that takes every touch, with a white card in its middle for a panel's content
// (in the middle of the room above bottomInset, where something else may stand).
Item {
    id: layer

    property real dp: 1
    property real bottomInset: 0
    property color edge: Theme.sun
    property real cardWidth: Math.min(width * 0.9, 360 * dp)
    default property alias content: body.data
    readonly property Item card: card

    Rectangle {
        anchors.fill: parent
        color: "#8C203040"
    }
    MouseArea {
        anchors.fill: parent
    }
    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: (layer.height - layer.bottomInset - height) / 2
        width: layer.cardWidth
        height: Math.min(body.childrenRect.height + 40 * layer.dp, (layer.height - layer.bottomInset) * 0.94)
        radius: 30 * layer.dp
        color: "white"
        border.color: layer.edge
        border.width: 5 * layer.dp
        clip: true

        Item {
            id: body
            x: 20 * layer.dp
            y: 20 * layer.dp
            width: parent.width - 40 * layer.dp
            height: parent.height - 40 * layer.dp
        }
    }
}
