pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Ads
import Murrin.Game

// The look of the game-over panel: a little confetti, the stars of the game, the result, and
// the two ways on.
GameOverGroup {
    id: over

    property real dp: 1
    // Room kept free below the card (for the rating card).
    property real bottomRoom: 0

    onVisibleChanged: if (visible) confetti.restart()
    // A full-screen ad may have covered the result: the confetti again once it is closed.
    Connections {
        target: CustomAdvertise
        function onScreenClose() { if (over.visible) confetti.restart() }
    }

    PanelCard {
        id: layer
        anchors.fill: parent
        dp: over.dp
        bottomInset: over.bottomRoom
        edge: over.newRecord ? Theme.grass : Theme.sun

        Column {
            width: parent.width
            spacing: 12 * over.dp

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56 * over.dp
                height: width
                source: Device.asset("Asset/Icon/party.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Image {
                objectName: "overStars"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: over.imgUrl !== ""
                width: Math.min(parent.width, 240 * over.dp)
                height: width * 64 / 300
                source: over.imgUrl === "" ? "" : Device.asset(over.imgUrl)
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                objectName: "resultLabel"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.25
                text: over.resultLabel
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 21 * over.dp
                font.bold: true
            }
            Item { width: 1; height: 4 * over.dp }
            PillButton {
                objectName: "playAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 240 * over.dp)
                dp: over.dp
                text: "再玩一次"
                color: Theme.grass
                onTapped: over.playAgainTap()
            }
            PillButton {
                objectName: "continueLearn"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 240 * over.dp)
                dp: over.dp
                text: "继续学习"
                color: Theme.sky
                onTapped: over.continueLearnTap()
            }
        }
    }

    // Confetti falling over the card.
    Item {
        id: pieces
        anchors.fill: parent
        property real fall: 0
        visible: fall > 0 && fall < 1
        Repeater {
            model: 26
            Rectangle {
                required property int index
                readonly property real seed: (index * 37 % 26) / 26
                x: pieces.width * ((index * 0.0384) % 1) + 8 * over.dp
                y: -20 * over.dp + (pieces.height * 0.8) * pieces.fall * (0.6 + 0.5 * seed)
                width: 10 * over.dp
                height: 16 * over.dp
                radius: 3 * over.dp
                rotation: 360 * pieces.fall * (seed - 0.5) * 2
                opacity: 1 - pieces.fall * 0.7
                color: ["#FF7A6B", "#FFBF53", "#4DD963", "#1F96D8", "#B67CF2"][index % 5]
            }
        }
    }
    NumberAnimation {
        id: confetti
        target: pieces
        property: "fall"
        from: 0.001
        to: 1
        duration: 1800
        easing.type: Easing.OutQuad
    }
}
