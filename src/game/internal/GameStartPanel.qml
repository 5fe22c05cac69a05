import QtQuick
import Murrin.Widgets
import Murrin.Game

// The look of the start panel: which letters, a new game, and the two result lists.
GameStartGroup {
    id: start

    property real dp: 1

    PanelCard {
        anchors.fill: parent
        dp: start.dp
        edge: Theme.sky

        Column {
            width: parent.width
            spacing: 10 * start.dp

            Item {
                width: parent.width
                height: 52 * start.dp
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "字母配对"
                    color: Theme.ink
                    font.family: Theme.font
                    font.pixelSize: 24 * start.dp
                    font.bold: true
                }
                CloseButton {
                    objectName: "startClose"
                    anchors.right: parent.right
                    dp: start.dp
                    onTapped: start.closeTap()
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 22 * start.dp
                SkinRadio {
                    objectName: "allClass"
                    dp: start.dp
                    text: "全部字母"
                    checked: start.allClass
                }
                SkinRadio {
                    objectName: "nowClass"
                    dp: start.dp
                    text: "本课字母"
                    checked: start.nowClass
                    enabled: start.nowClassEnabled
                }
            }
            PillButton {
                objectName: "startGame"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 240 * start.dp)
                dp: start.dp
                text: "开始游戏"
                color: Theme.grass
                onTapped: start.startTap()
            }
            PillButton {
                objectName: "wrongBtn"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 240 * start.dp)
                dp: start.dp
                text: "找错的字母"
                color: Theme.berry
                onTapped: start.wrongTap()
            }
            PillButton {
                objectName: "scoreBtn"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 240 * start.dp)
                dp: start.dp
                text: "最好成绩"
                color: Theme.sun
                onTapped: start.scoreTap()
            }
        }
    }
}
