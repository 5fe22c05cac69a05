import QtQuick
import Murrin.Player

// The look of the picture carousel: two holders on a rounded card that slide by one step; the
// slide's end goes back to the carousel.
CustomMovePicture {
    id: carousel

    property real dp: 1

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
            source: carousel.image1Source
            fillMode: Image.PreserveAspectFit
            sourceSize.width: carousel.width
            sourceSize.height: carousel.height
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
            source: carousel.image2Source
            fillMode: Image.PreserveAspectFit
            sourceSize.width: carousel.width
            sourceSize.height: carousel.height
            smooth: true
        }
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
