import QtQuick
import Murrin.Widgets

// A round picture button: it sinks under the finger and springs back; dimmed while idle.
Item {
    id: button

    property real dp: 1
    // The picture's side; never under 48 dp.
    property real size: 58 * dp
    property url source
    property bool active: true
    property string caption

    signal tapped()

    implicitWidth: size
    implicitHeight: caption === "" ? size : size + label.implicitHeight + 4 * dp
    opacity: active ? 1 : 0.35

    Rectangle {
        x: (parent.width - width) / 2
        y: 3 * button.dp
        width: button.size
        height: width
        radius: width / 2
        color: "#2A000000"
    }
    Image {
        id: face
        x: (parent.width - width) / 2
        width: button.size
        height: width
        source: button.source
        // Decoded off the UI thread, once for every button that shows the same picture.
        asynchronous: true
        sourceSize.width: 128
        sourceSize.height: 128
        fillMode: Image.PreserveAspectFit
        smooth: true
        scale: area.pressed ? 0.88 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }
    }
    Text {
        id: label
        textFormat: Text.PlainText
        anchors.top: face.bottom
        anchors.topMargin: 4 * button.dp
        anchors.horizontalCenter: parent.horizontalCenter
        visible: button.caption !== ""
        text: button.caption
        color: Theme.ink
        font.family: Theme.font
        font.pixelSize: 16 * button.dp
        font.bold: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
