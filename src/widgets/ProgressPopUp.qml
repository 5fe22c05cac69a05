pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The look of the download pop-up: a card with a caption, the bar and a close button.
PopUpGroup {
    id: popUp

    property real dp: 1
    property string caption: "正在下载课程"
    property string hint: "请稍等一下哦～"
    // The card is made when the pop-up first shows, then kept.
    property bool made: false

    implicitHeight: 246 * dp

    onVisibleChanged: if (visible) made = true
    Component.onCompleted: if (visible) made = true

    Repeater {
        model: popUp.made ? 1 : 0
        delegate: Item {
            anchors.fill: parent
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 6 * popUp.dp
                radius: 28 * popUp.dp
                color: "#26000000"
            }
            Rectangle {
                id: card
                anchors.fill: parent
                anchors.bottomMargin: 6 * popUp.dp
                radius: 28 * popUp.dp
                color: "white"
                border.color: Theme.sun
                border.width: 4 * popUp.dp

                Image {
                    id: cloud
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 18 * popUp.dp
                    width: 44 * popUp.dp
                    height: 51.5 * popUp.dp
                    source: Device.asset("Asset/Icon/books.png")
                    sourceSize.width: 44 * popUp.dp
                    sourceSize.height: 44 * popUp.dp
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Text {
                    id: captionLabel
                    textFormat: Text.PlainText
                    anchors.top: cloud.bottom
                    anchors.topMargin: 8 * popUp.dp
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 80 * popUp.dp
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: popUp.caption
                    color: Theme.ink
                    font.family: Theme.font
                    font.pixelSize: 21 * popUp.dp
                    font.bold: true
                }
                Text {
                    id: hintLabel
                    textFormat: Text.PlainText
                    anchors.top: captionLabel.bottom
                    anchors.topMargin: 2 * popUp.dp
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: popUp.hint
                    color: Theme.inkSoft
                    font.family: Theme.font
                    font.pixelSize: 15 * popUp.dp
                }
                // The track is as long as a full bar: 60 % of the pop-up.
                Rectangle {
                    id: track
                    anchors.top: hintLabel.bottom
                    anchors.topMargin: 14 * popUp.dp
                    x: (popUp.width - width) / 2
                    width: popUp.width * popUp.barShare
                    height: 20 * popUp.dp
                    radius: height / 2
                    color: Theme.skyPale
                    border.color: "#CFE8F7"
                    border.width: 2 * popUp.dp

                    Rectangle {
                        id: progressRect
                        objectName: "progressRect"
                        width: popUp.progressLength
                        height: parent.height
                        radius: height / 2
                        visible: width > 0
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#6CD37B" }
                            GradientStop { position: 1; color: Theme.grass }
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.top: track.bottom
                    anchors.topMargin: 8 * popUp.dp
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Math.round(popUp.rate * 100) + "%"
                    color: Theme.inkSoft
                    font.family: Theme.font
                    font.pixelSize: 16 * popUp.dp
                    font.bold: true
                }
            }

            RoundButton {
                id: closeBtn
                objectName: "popUpClose"
                dp: popUp.dp
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -10 * popUp.dp
                anchors.topMargin: -10 * popUp.dp
                color: Theme.berry
                onTapped: popUp.closePopUp()

                // A cross.
                Rectangle {
                    anchors.centerIn: parent
                    width: 22 * popUp.dp
                    height: 5 * popUp.dp
                    radius: height / 2
                    color: "white"
                    rotation: 45
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 22 * popUp.dp
                    height: 5 * popUp.dp
                    radius: height / 2
                    color: "white"
                    rotation: -45
                }
            }
        }
    }
}
