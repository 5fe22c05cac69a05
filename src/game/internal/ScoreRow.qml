import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// A row of the best-times list: what it counts, the time and the stars.
ScoreItemRender {
    id: row

    required property var modelData
    property real dp: 1
    property string caption

    record: modelData
    objectName: "scoreRow" + modelData.num
    height: 112 * dp

    Rectangle {
        anchors.fill: parent
        radius: 20 * row.dp
        color: "#FFF8E6"
    }
    Column {
        anchors.centerIn: parent
        spacing: 6 * row.dp
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12 * row.dp
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: row.caption
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 17 * row.dp
            }
            Text {
                objectName: "timeStr"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: row.timeStr
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 24 * row.dp
                font.bold: true
            }
        }
        Image {
            objectName: "scoreStars"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220 * row.dp
            height: width * 64 / 300
            source: row.imgUrl === "" ? "" : Device.asset(row.imgUrl)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
