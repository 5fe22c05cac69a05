pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// What the corner says before the child has done anything: a friendly word, not a page of zeros.
Rectangle {
    id: empty

    property real dp: 1

    implicitHeight: column.height + 56 * dp
    radius: 22 * dp
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48 * empty.dp
        spacing: 14 * empty.dp

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96 * empty.dp
            height: 96 * empty.dp
            source: Device.asset("Asset/Icon/chick.png")
            sourceSize.width: 96 * empty.dp
            sourceSize.height: 96 * empty.dp
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "这里还没有学习记录"
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 22 * empty.dp
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.25
            text: "孩子听完一课、跟读录音、描红写字或玩字母游戏以后，每个字母的进度和每天的学习时间都会出现在这里。"
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 15 * empty.dp
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 18 * empty.dp
            Repeater {
                model: ["Asset/Icon/tv.png", "Asset/Icon/book.png", "Asset/Icon/game.png", "Asset/Icon/memo.png"]
                Image {
                    required property string modelData
                    width: 34 * empty.dp
                    height: 34 * empty.dp
                    source: Device.asset(modelData)
                    sourceSize.width: 34 * empty.dp
                    sourceSize.height: 34 * empty.dp
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }
        }
    }
}
