pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The summary at the top: letters started and finished, and the game's best time.
Rectangle {
    id: card

    property real dp: 1
    property int started
    property int finished
    property bool hasBestTime
    property string bestTime
    property int bestWrong

    implicitHeight: 104 * dp
    radius: 22 * dp
    color: "white"

    Row {
        anchors.fill: parent
        anchors.margins: 10 * card.dp
        Figure {
            objectName: "startedFigure"
            icon: "Asset/Icon/book.png"
            value: card.started + " 个"
            caption: "开始学的字母"
        }
        Figure {
            objectName: "finishedFigure"
            icon: "Asset/Icon/medal.png"
            value: card.finished + " 个"
            caption: "全部学完的字母"
        }
        Figure {
            objectName: "bestTimeFigure"
            icon: "Asset/Icon/trophy.png"
            value: card.hasBestTime ? card.bestTime : "还没有"
            caption: card.hasBestTime ? "游戏最好成绩·错" + card.bestWrong + "次" : "游戏最好成绩"
        }
    }

    component Figure: Column {
        id: figure
        property string icon
        property string value
        property string caption
        width: (card.width - 20 * card.dp) / 3
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * card.dp
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30 * card.dp
            height: 30 * card.dp
            source: Device.asset(figure.icon)
            sourceSize.width: 30 * card.dp
            sourceSize.height: 30 * card.dp
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Text {
            objectName: "value"
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: figure.value
            color: Theme.ink
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12 * card.dp
            font.family: Theme.font
            font.pixelSize: 19 * card.dp
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: figure.caption
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 12 * card.dp
        }
    }
}
