import QtQuick
import Murrin.Shell

// The help panel over the record tab: a picture of the four steps; a tap anywhere closes it.
Item {
    id: panel

    property real dp: 1
    property bool shown: false

    signal closeTapped()

    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 180 }
    }

    Rectangle {
        anchors.fill: parent
        color: "#801B2A40"
    }
    Image {
        id: picture
        anchors.centerIn: parent
        width: Math.min(parent.width - 36 * panel.dp, 430 * panel.dp)
        height: width * 2 / 3
        source: Device.asset("Asset/RecordAsset/recordHelp.png")
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        smooth: true
        scale: panel.shown ? 1 : 0.85
        Behavior on scale {
            NumberAnimation { duration: 180; easing.type: Easing.OutBack }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: panel.closeTapped()
    }
}
