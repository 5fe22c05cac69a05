pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// The look of the best-times list: one row per record slot.
ScoreRankList {
    id: list

    property real dp: 1

    numbers: [1]

    PanelCard {
        anchors.fill: parent
        dp: list.dp
        edge: Theme.sun

        Column {
            width: parent.width
            spacing: 10 * list.dp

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
                        source: Device.asset("Asset/Icon/trophy.png")
                        sourceSize.width: width
                        sourceSize.height: height
                        smooth: true
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "最好成绩"
                        color: Theme.ink
                        font.family: Theme.font
                        font.pixelSize: 22 * list.dp
                        font.bold: true
                    }
                }
                CloseButton {
                    objectName: "scoreClose"
                    anchors.right: parent.right
                    dp: list.dp
                    onTapped: list.closeTap()
                }
            }
            Column {
                id: scoreList
                objectName: "scoreListRows"
                width: parent.width
                spacing: 8 * list.dp
                Repeater {
                    model: list.rows
                    ScoreRow {
                        width: scoreList.width
                        dp: list.dp
                        caption: "全部字母"
                    }
                }
            }
        }
    }
}
