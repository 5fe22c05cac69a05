import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// The look of the rating prompt: a small card for grown-ups at the bottom of its place (a touch
// beside it reaches what lies below), the parental gate it opens, and the question a passed gate
// shows: the picture, close and confirm.
EstimateView {
    id: prompt
    objectName: "ratingPrompt"

    property real dp: 1
    // The height the small card needs at the bottom of the place, its margins included.
    readonly property real cardRoom: 56 * dp + 2 * margin
    readonly property real margin: 12 * dp

    visible: false
    gate: gate

    // The small card.
    Rectangle {
        id: card
        objectName: "ratingCard"
        visible: prompt.stage === EstimateView.Card
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: prompt.margin
        width: Math.min(parent.width - 2 * prompt.margin, 320 * prompt.dp)
        height: 56 * prompt.dp
        radius: height / 2
        color: "white"
        border.color: Theme.sky
        border.width: 3 * prompt.dp
        scale: cardArea.pressed ? 0.97 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }

        MouseArea {
            id: cardArea
            objectName: "ratingCardOpen"
            anchors.fill: parent
            onClicked: prompt.cardTap()
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16 * prompt.dp
            anchors.right: cardClose.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10 * prompt.dp
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 28 * prompt.dp
                height: width
                source: Device.asset("Asset/Icon/lock.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "给家长：请点这里"
                color: Theme.skyDeep
                font.family: Theme.font
                font.pixelSize: 17 * prompt.dp
                font.bold: true
            }
        }
        RoundButton {
            id: cardClose
            objectName: "ratingCardClose"
            dp: prompt.dp
            width: 48 * prompt.dp
            height: 48 * prompt.dp
            anchors.right: parent.right
            anchors.rightMargin: 4 * prompt.dp
            anchors.verticalCenter: parent.verticalCenter
            color: "#EEF2F8"
            onTapped: prompt.closeTap()
            Rectangle {
                anchors.centerIn: parent
                width: 18 * prompt.dp
                height: 3.5 * prompt.dp
                radius: height / 2
                color: Theme.ink
                rotation: 45
            }
            Rectangle {
                anchors.centerIn: parent
                width: 18 * prompt.dp
                height: 3.5 * prompt.dp
                radius: height / 2
                color: Theme.ink
                rotation: -45
            }
        }
    }

    // The question, for the grown-up who passed the gate: modal over its place.
    Item {
        anchors.fill: parent
        visible: prompt.stage === EstimateView.Question

        Rectangle {
            anchors.fill: parent
            color: "#8C203040"
        }
        MouseArea {
            anchors.fill: parent
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.9, 400 * prompt.dp)
            height: content.implicitHeight + 36 * prompt.dp
            radius: 30 * prompt.dp
            color: "white"

            Column {
                id: content
                x: 18 * prompt.dp
                y: 18 * prompt.dp
                width: parent.width - 36 * prompt.dp
                spacing: 12 * prompt.dp

                Image {
                    id: thirdAd
                    objectName: "thirdAd"
                    width: parent.width
                    height: width * 480 / 640
                    source: prompt.thirdAd === "" ? "" : Device.asset(prompt.thirdAd)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Text {
                    objectName: "estimateNote"
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: prompt.note
                    color: Theme.berry
                    font.family: Theme.font
                    font.pixelSize: 16 * prompt.dp
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14 * prompt.dp
                    PillButton {
                        objectName: "estimateClose"
                        width: (content.width - 14 * prompt.dp) / 2
                        dp: prompt.dp
                        text: "以后再说"
                        color: "#B8C2D6"
                        onTapped: prompt.closeTap()
                    }
                    PillButton {
                        objectName: "estimateConfirm"
                        width: (content.width - 14 * prompt.dp) / 2
                        dp: prompt.dp
                        text: "去评分"
                        color: Theme.sunDeep
                        onTapped: prompt.confirmTap()
                    }
                }
            }
        }
    }

    ParentalGatePanel {
        id: gate
        anchors.fill: parent
    }
}
