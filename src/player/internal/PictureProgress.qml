import QtQuick
import Murrin.Widgets
import Murrin.Player

// The look of the picture progress bar: a rounded track with a bar growing from the left.
ProgressGroup {
    id: bar

    property real dp: 1

    implicitHeight: 12 * dp

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#D6EEFB"
    }
    Rectangle {
        id: progressRect
        objectName: "progressRect"
        width: bar.progressWidth
        height: parent.height
        radius: height / 2
        color: Theme.sun
        Behavior on width {
            NumberAnimation { duration: 250 }
        }
    }
}
