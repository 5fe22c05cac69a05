import QtQuick
import Murrin.Shell

// A packaged picture that is a button: it dips while a finger is on it and shakes its head when
// it cannot act, so every touch answers.
Item {
    id: button

    property real dp: 1
    // A packaged path ("Asset/RecordAsset/musicPlay.png").
    property string source
    // False: the touch is still reported, and the button shakes instead of acting.
    property bool active: true
    readonly property bool pressed: area.pressed

    signal touchedDown()
    signal tapped()

    implicitWidth: 56 * dp
    implicitHeight: 56 * dp

    Image {
        id: face
        anchors.fill: parent
        source: button.source === "" ? "" : Device.asset(button.source)
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
        smooth: true
        opacity: button.active ? 1 : 0.45
        scale: area.pressed && button.active ? 0.88 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }
    }
    SequentialAnimation {
        id: shake
        NumberAnimation { target: face; property: "rotation"; to: -12; duration: 60 }
        NumberAnimation { target: face; property: "rotation"; to: 12; duration: 90 }
        NumberAnimation { target: face; property: "rotation"; to: 0; duration: 60 }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: {
            if (!button.active)
                shake.restart()
            button.touchedDown()
        }
        onClicked: button.tapped()
    }
}
