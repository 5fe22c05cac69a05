import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Handwriting

// The look of the drawing area: the letter's picture on a card, the tracing canvas over the
// picture's drawn part, and the clear button under it.
HandWriteView {
    id: view

    property real dp: 1
    // The width of the screen the canvas is shown in (the pen follows it).
    property real viewWidth: 0
    // The picture's size (the letter pictures are 4:3).
    property real pictureWidth: 320
    readonly property real pictureHeight: pictureWidth * 3 / 4
    readonly property real buttonSize: 72 * dp
    readonly property real gap: 16 * dp

    implicitWidth: pictureWidth
    implicitHeight: pictureHeight + gap + buttonSize
    handWriteArea: canvas

    Rectangle {
        anchors.fill: card
        anchors.topMargin: 5 * view.dp
        anchors.bottomMargin: -5 * view.dp
        radius: card.radius
        color: "#1F2B5A80"
    }
    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: view.pictureWidth
        height: view.pictureHeight
        radius: 18 * view.dp
        color: "white"
        clip: true

        Image {
            id: picture
            objectName: "writePicture"
            anchors.fill: parent
            source: view.img
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        HandWriteUi {
            id: canvas
            objectName: "handWriteArea"
            readonly property bool fitted: picture.paintedWidth > 0 && picture.paintedHeight > 0
            x: fitted ? (picture.width - picture.paintedWidth) / 2 : 0
            y: fitted ? (picture.height - picture.paintedHeight) / 2 : 0
            width: fitted ? picture.paintedWidth : picture.width
            height: fitted ? picture.paintedHeight : picture.height
            viewWidth: view.viewWidth
        }
    }

    RoundButton {
        objectName: "writeClear"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: view.buttonSize
        height: view.buttonSize
        dp: view.dp
        color: "white"
        Image {
            anchors.fill: parent
            anchors.margins: 14 * view.dp
            source: Device.asset("Asset/Icon/sponge.png")
            sourceSize.width: width
            sourceSize.height: height
            smooth: true
        }
        onTapped: view.clear()
    }
}
