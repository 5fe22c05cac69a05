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
    property real margin: 16 * dp
    readonly property real buttonSize: 72 * dp
    readonly property real gap: 16 * dp
    // The white frame of the picture's card.
    readonly property real frame: 8 * dp
    // The picture as big as the room above the button allows (the letter pictures are 4:3).
    readonly property real pictureWidth: Math.max(0, Math.min(width - 2 * margin - 2 * frame,
                                                              (height - buttonSize - 2 * gap - 2 * frame) * 4 / 3))
    readonly property real pictureHeight: pictureWidth * 3 / 4

    handWriteArea: canvas

    // Where the card sits: the room above the button.
    Item {
        id: pictureRoom
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: clearButton.top
        anchors.bottomMargin: view.gap
    }

    Rectangle {
        anchors.fill: card
        anchors.topMargin: 5 * view.dp
        anchors.bottomMargin: -5 * view.dp
        radius: card.radius
        color: "#1F2B5A80"
    }
    Rectangle {
        id: card
        anchors.centerIn: pictureRoom
        width: view.pictureWidth + 2 * view.frame
        height: view.pictureHeight + 2 * view.frame
        radius: 20 * view.dp
        color: "white"

        Image {
            id: picture
            objectName: "writePicture"
            anchors.fill: parent
            anchors.margins: view.frame
            source: view.img
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        HandWriteUi {
            id: canvas
            objectName: "handWriteArea"
            readonly property bool fitted: picture.paintedWidth > 0 && picture.paintedHeight > 0
            x: picture.x + (fitted ? (picture.width - picture.paintedWidth) / 2 : 0)
            y: picture.y + (fitted ? (picture.height - picture.paintedHeight) / 2 : 0)
            width: fitted ? picture.paintedWidth : picture.width
            height: fitted ? picture.paintedHeight : picture.height
            viewWidth: view.viewWidth
        }
    }

    RoundButton {
        id: clearButton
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
