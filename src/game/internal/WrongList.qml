pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// The look of the wrong-answer list: the most-missed pairs first.
WrongRankList {
    id: list

    property real dp: 1

    PanelCard {
        anchors.fill: parent
        dp: list.dp
        edge: Theme.berry

        Column {
            width: parent.width
            spacing: 8 * list.dp

            Item {
                width: parent.width
                height: 52 * list.dp
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8 * list.dp
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30 * list.dp
                        height: width
                        source: Device.asset("Asset/Icon/magnifier.png")
                        sourceSize.width: width
                        sourceSize.height: height
                        smooth: true
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "找错的字母"
                        color: Theme.ink
                        font.family: Theme.font
                        font.pixelSize: 22 * list.dp
                        font.bold: true
                    }
                }
                CloseButton {
                    objectName: "wrongClose"
                    anchors.right: parent.right
                    dp: list.dp
                    onTapped: list.closeTap()
                }
            }
            ListView {
                id: wrongList
                objectName: "wrongListView"
                width: parent.width
                height: Math.min(contentHeight, list.height * 0.62)
                clip: true
                model: list.ac
                delegate: WrongItemRender {
                    width: wrongList.width
                    dp: list.dp
                }
            }
            Rectangle {
                id: tipGroup
                objectName: "wrongTip"
                visible: list.tipVisible
                width: parent.width
                height: 64 * list.dp
                radius: 18 * list.dp
                color: "#EAF8EC"
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 24 * list.dp
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: list.tipLabel
                    color: "#2F8A3E"
                    font.family: Theme.font
                    font.pixelSize: 18 * list.dp
                    font.bold: true
                }
            }
        }
    }
}
