pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Handwriting

// The look of the drawing area: the letter's picture on a card, the tracing canvas over the
// picture's drawn part with the guide's demonstration, feedback and star over it, the show-me
// button in its corner and the clear button under it.
HandWriteView {
    id: view

    property real dp: 1
    // The width of the screen the canvas is shown in (the pen follows it).
    property real viewWidth: 0
    property real margin: 16 * dp
    // The letter form traced.
    property string letter
    readonly property real buttonSize: 72 * dp
    readonly property real gap: 16 * dp
    // The white frame of the picture's card.
    readonly property real frame: 8 * dp
    // The picture as big as the room above the button allows (the letter pictures are 4:3).
    readonly property real pictureWidth: Math.max(0, Math.min(width - 2 * margin - 2 * frame,
                                                              (height - buttonSize - 2 * gap - 2 * frame) * 4 / 3))
    readonly property real pictureHeight: pictureWidth * 3 / 4

    // The canvas's verdicts, for the screen.
    signal strokeRight(int index)
    signal strokeWrong(int index)
    signal letterTraced()

    onCleared: canvas.clearAll()

    // Where the card sits: the room above the button.
    Item {
        id: pictureRoom
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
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
            letter: view.letter
            rightColor: "#21B557"
            trailColor: "#FF9F1C"
            onStrokeRight: (index) => view.strokeRight(index)
            onStrokeWrong: (index) => view.strokeWrong(index)
            onLetterTraced: view.letterTraced()
        }

        // Over the canvas, in its coordinates; takes no touches.
        Item {
            id: over
            x: canvas.x
            y: canvas.y
            width: canvas.width
            height: canvas.height

            // The number of the stroke being shown lights up.
            Repeater {
                model: canvas.badges
                delegate: Item {
                    id: badge
                    required property point modelData
                    required property int index
                    readonly property bool lit: canvas.demoStroke === index
                    objectName: "litBadge" + index
                    x: modelData.x
                    y: modelData.y
                    visible: lit

                    Rectangle {
                        anchors.centerIn: parent
                        width: canvas.badgeRadius * 3.4
                        height: width
                        radius: width / 2
                        color: "#FFE066"
                        opacity: 0.6
                        SequentialAnimation on scale {
                            running: badge.lit
                            loops: Animation.Infinite
                            NumberAnimation { from: 0.8; to: 1.1; duration: 380; easing.type: Easing.InOutSine }
                            NumberAnimation { from: 1.1; to: 0.8; duration: 380; easing.type: Easing.InOutSine }
                        }
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: canvas.badgeRadius * 2.5
                        height: width
                        radius: width / 2
                        color: "#FFB000"
                        border.color: "white"
                        border.width: Math.max(1, 2 * view.dp)
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: badge.index + 1
                            color: "white"
                            font.family: Theme.font
                            font.bold: true
                            font.pixelSize: canvas.badgeRadius * 1.8
                        }
                    }
                }
            }

            // After a wrong stroke, the expected start pulses.
            Item {
                id: hint
                objectName: "writeHint"
                x: canvas.hintPoint.x
                y: canvas.hintPoint.y
                visible: canvas.hintVisible && !canvas.demoRunning

                Rectangle {
                    anchors.centerIn: parent
                    width: Math.max(canvas.badgeRadius * 5, 40 * view.dp)
                    height: width
                    radius: width / 2
                    color: "#33FFFFFF"
                    border.color: canvas.badgeColor
                    border.width: Math.max(2, 4 * view.dp)
                    SequentialAnimation on scale {
                        running: hint.visible
                        loops: Animation.Infinite
                        NumberAnimation { from: 0.5; to: 1.5; duration: 750; easing.type: Easing.OutQuad }
                        PauseAnimation { duration: 150 }
                    }
                    SequentialAnimation on opacity {
                        running: hint.visible
                        loops: Animation.Infinite
                        NumberAnimation { from: 1; to: 0.1; duration: 750; easing.type: Easing.OutQuad }
                        PauseAnimation { duration: 150 }
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.max(canvas.badgeRadius * 1.6, 12 * view.dp)
                    height: width
                    radius: width / 2
                    color: canvas.badgeColor
                    border.color: "white"
                    border.width: Math.max(1, 2 * view.dp)
                }
            }

            // The demonstration's pencil, its point on the pencil's tip.
            Image {
                id: pencil
                objectName: "demoPencil"
                readonly property real lift: canvas.demoPenDown ? 0 : 6 * view.dp
                visible: canvas.demoRunning && canvas.demoStroke >= 0
                width: 44 * view.dp
                height: width
                x: canvas.demoTip.x - width * 0.88 + lift
                y: canvas.demoTip.y - height * 0.87 - lift
                opacity: canvas.demoFade
                source: Device.asset("Asset/Icon/pencil.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }

            // The letter traced to its end: a star beside it.
            Image {
                id: star
                objectName: "writeStar"
                readonly property bool shown: canvas.traced
                visible: shown
                width: canvas.height * 0.4
                height: width
                x: canvas.width * 0.8 - width / 2
                y: canvas.height * 0.36 - height / 2
                source: Device.asset("Asset/ABC/star.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
                onShownChanged: if (shown) starPop.restart()
                ParallelAnimation {
                    id: starPop
                    NumberAnimation { target: star; property: "scale"; from: 0.1; to: 1; duration: 550; easing.type: Easing.OutBack }
                    NumberAnimation { target: star; property: "rotation"; from: -120; to: 0; duration: 550; easing.type: Easing.OutCubic }
                }
            }
        }

        // Show me: the strokes again, in order. It stands in the picture's empty top corner
        // (the letters keep to the middle), above the canvas.
        RoundButton {
            id: showMeButton
            objectName: "writeShowMe"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6 * view.dp
            width: 52 * view.dp
            height: width
            dp: view.dp
            color: "#FFF4D6"
            opacity: canvas.guided ? 1 : 0.35
            Image {
                anchors.fill: parent
                anchors.margins: 8 * view.dp
                source: Device.asset("Asset/Icon/showMe.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            onTapped: canvas.showMe()
        }
    }

    // The demonstration turns the canvas's clock, then fades its trail.
    SequentialAnimation {
        id: demoRun
        NumberAnimation { target: canvas; property: "demoClock"; from: 0; to: canvas.demoSpan; duration: canvas.demoSpan }
        NumberAnimation { target: canvas; property: "demoFade"; from: 1; to: 0; duration: 400; easing.type: Easing.InQuad }
        onFinished: canvas.demoEnded()
    }
    NumberAnimation {
        id: fadeRun
        target: canvas
        property: "fadeOpacity"
        from: 1
        to: 0
        duration: 500
        easing.type: Easing.OutQuad
        onFinished: canvas.fadeEnded()
    }
    Connections {
        target: canvas
        function onDemoStarted() { demoRun.restart() }
        function onDemoStopped() { demoRun.stop() }
        function onFadeStarted() { fadeRun.restart() }
    }

    Item {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: view.buttonSize
        height: view.buttonSize

        RoundButton {
            id: clearButton
            objectName: "writeClear"
            anchors.fill: parent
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
}
