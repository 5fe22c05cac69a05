import QtQuick
import Murrin.Widgets

// A round close control with a drawn cross.
RoundButton {
    id: close

    implicitWidth: 52 * dp
    implicitHeight: 52 * dp

    Rectangle {
        anchors.centerIn: parent
        width: 24 * close.dp
        height: 4.5 * close.dp
        radius: height / 2
        color: Theme.berry
        rotation: 45
    }
    Rectangle {
        anchors.centerIn: parent
        width: 24 * close.dp
        height: 4.5 * close.dp
        radius: height / 2
        color: Theme.berry
        rotation: -45
    }
}
