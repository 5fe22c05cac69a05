import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Video

// The look of the seek slider: a track, the ribbon thumb and, while the finger is on it, a tip
// with the time above the thumb. The whole strip takes the finger.
VideoSlider {
    id: slider

    property real dp: 1
    readonly property real thumbSize: 48 * dp
    readonly property real travel: Math.max(1, width - thumbSize)

    implicitHeight: 48 * dp

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        x: slider.thumbSize / 2
        width: slider.travel
        height: 8 * slider.dp
        radius: height / 2
        color: "#66FFFFFF"
        Rectangle {
            width: slider.position * parent.width
            height: parent.height
            radius: parent.radius
            color: Theme.sun
        }
    }
    Item {
        id: thumb
        objectName: "sliderThumb"
        x: slider.position * slider.travel
        anchors.verticalCenter: parent.verticalCenter
        width: slider.thumbSize
        height: slider.thumbSize
        Image {
            anchors.centerIn: parent
            width: 40 * slider.dp
            height: width
            scale: slider.pressed ? 1.15 : 1
            source: Device.asset("Asset/videoAsset/sliderThumb.png")
            sourceSize.width: 96
            sourceSize.height: 96
            smooth: true
            Behavior on scale {
                NumberAnimation { duration: 120 }
            }
        }
        Rectangle {
            id: valueTip
            objectName: "valueTip"
            visible: slider.pressed
            anchors.bottom: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(48 * slider.dp, tipText.implicitWidth + 16 * slider.dp)
            height: Math.max(28 * slider.dp, tipText.implicitHeight + 8 * slider.dp)
            radius: 8 * slider.dp
            color: "white"
            Text {
                id: tipText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: slider.label
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 15 * slider.dp
                font.bold: true
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => slider.pressAt((mouse.x - slider.thumbSize / 2) / slider.travel)
        onPositionChanged: mouse => slider.moveTo((mouse.x - slider.thumbSize / 2) / slider.travel)
        onReleased: slider.release()
        onCanceled: slider.release()
    }
}
