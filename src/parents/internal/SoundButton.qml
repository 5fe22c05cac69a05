import QtQuick
import Murrin.Shell
import Murrin.Widgets

// A round play button with its caption below, as on the record tab: the play picture while idle,
// the stop picture while its sound plays.
Item {
    id: button

    property real dp: 1
    property string caption
    property bool active: false
    property color tint: Theme.sky
    // The face while idle.
    property color pale: "#D6EEFB"

    signal tapped()

    width: 54 * dp
    height: 64 * dp

    Rectangle {
        id: face
        anchors.horizontalCenter: parent.horizontalCenter
        width: 48 * button.dp
        height: 48 * button.dp
        radius: width / 2
        color: button.active ? button.tint : button.pale
        scale: area.pressed ? 0.92 : 1
        Behavior on scale {
            NumberAnimation { duration: 80 }
        }
        Image {
            anchors.centerIn: parent
            width: 34 * button.dp
            height: 34 * button.dp
            source: Device.asset(button.active ? "Asset/RecordAsset/musicStop.png" : "Asset/RecordAsset/musicPlay.png")
            sourceSize.width: 34 * button.dp
            sourceSize.height: 34 * button.dp
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        text: button.caption
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: 12 * button.dp
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
