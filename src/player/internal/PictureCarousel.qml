import QtQuick
import Murrin.Shell
import Murrin.Player

// The look of the picture carousel: two holders on a rounded card that slide by one step; the
// slide's end goes back to the carousel.
CustomMovePicture {
    id: carousel

    property real dp: 1
    // The size a picture is shown at, the card's. Pictures are decoded once, off the UI thread, at
    // this size; nothing is decoded before it is known (the card's own size may still be moving
    // while the screen is laid out).
    readonly property int pictureWidth: Math.ceil(Config.pictureWidth)
    readonly property int pictureHeight: Math.ceil(Config.pictureHeight)
    readonly property bool sized: pictureWidth > 0 && pictureHeight > 0

    clip: true
    moveWidth: width
    group1: group1
    group2: group2

    onMoveStarted: controlMove.restart()
    onMoveStopped: controlMove.stop()

    Item {
        id: group1
        objectName: "group1"
        width: carousel.width
        height: carousel.height
        Image {
            id: image1
            objectName: "image1"
            anchors.fill: parent
            source: carousel.sized ? carousel.image1Source : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: carousel.pictureWidth
            sourceSize.height: carousel.pictureHeight
            smooth: true
        }
    }
    Item {
        id: group2
        objectName: "group2"
        width: carousel.width
        height: carousel.height
        Image {
            id: image2
            objectName: "image2"
            anchors.fill: parent
            source: carousel.sized ? carousel.image2Source : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: carousel.pictureWidth
            sourceSize.height: carousel.pictureHeight
            smooth: true
        }
    }

    // The picture the next move brings, decoded while this one shows: when the move starts, its
    // holder finds it ready.
    Image {
        objectName: "upcomingImage"
        visible: false
        source: carousel.sized ? carousel.upcomingSource : ""
        asynchronous: true
        sourceSize.width: carousel.pictureWidth
        sourceSize.height: carousel.pictureHeight
    }

    ParallelAnimation {
        id: controlMove
        NumberAnimation {
            id: move1
            target: carousel.centerGroup === "group1" ? group1 : group2
            property: "x"
            from: carousel.move1From
            to: carousel.move1To
            duration: 420
            easing.type: Easing.InOutCubic
        }
        NumberAnimation {
            id: move2
            target: carousel.centerGroup === "group1" ? group2 : group1
            property: "x"
            from: carousel.move2From
            to: carousel.move2To
            duration: 420
            easing.type: Easing.InOutCubic
        }
        onFinished: carousel.moveEnded()
    }
}
