import QtQuick
import Murrin.Widgets

// The look of an on/off switch: a rounded track and a round knob that glides or follows a drag.
CustomSlideButton {
    id: control

    property real dp: 1

    implicitWidth: 66 * dp
    implicitHeight: 48 * dp
    slot: track
    slide: knob

    Rectangle {
        id: track
        x: 0
        y: (control.height - height) / 2
        width: control.width
        height: 36 * control.dp
        radius: height / 2
        color: control.backRectColor
        border.color: control.state === "on" ? "#3BBF50" : "#D5DCE6"
        border.width: 2 * control.dp
        Behavior on color {
            ColorAnimation { duration: control.slideDuration }
        }
    }
    // A touch anywhere on the switch holds the panel still.
    MouseArea {
        anchors.fill: parent
        enabled: control.touchable
        onPressed: control.pressSwitch()
        onReleased: control.release()
        onCanceled: control.release()
    }
    Item {
        id: knob
        objectName: "knob"
        x: control.slideX
        y: track.y
        width: track.height
        height: track.height
        Behavior on x {
            enabled: !control.dragging
            NumberAnimation {
                id: moveEffect
                duration: control.slideDuration
                easing.type: Easing.OutCubic
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3 * control.dp
            anchors.topMargin: 5 * control.dp
            anchors.bottomMargin: 1 * control.dp
            radius: height / 2
            color: "#22000000"
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3 * control.dp
            radius: height / 2
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6 * control.dp
            enabled: control.touchable
            preventStealing: true
            onPressed: mouse => control.pressKnob(mapToItem(control, mouse.x, mouse.y).x)
            onPositionChanged: mouse => control.movePointer(mapToItem(control, mouse.x, mouse.y).x)
            onReleased: control.release()
            onCanceled: control.release()
        }
    }
}
