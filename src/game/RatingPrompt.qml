import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// The look of the rating prompt: the offer's picture, close and confirm, and the parental gate
// that confirm opens.
EstimateView {
    id: prompt
    objectName: "ratingPrompt"

    property real dp: 1

    visible: false
    gate: gate

    Rectangle {
        anchors.fill: parent
        color: "#8C203040"
    }
    MouseArea {
        anchors.fill: parent
    }
    Rectangle {
        id: card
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

    ParentalGatePanel {
        id: gate
        anchors.fill: parent
    }
}
