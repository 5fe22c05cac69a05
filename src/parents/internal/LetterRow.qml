pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// One letter of the corner: its lesson heard, its lines recorded, its two tracing stars and its
// wrong answers in the game. A letter not started yet shows soft dashes; a tap opens its detail.
Item {
    id: row

    required property int index
    required property string letter
    required property int heard
    required property int lines
    required property int recorded
    required property bool capitalStar
    required property bool smallStar
    required property int wrongPicks
    required property bool started
    required property bool finished
    required property bool onDevice
    property real dp: 1

    signal tapped()

    objectName: "letterRow" + letter
    implicitHeight: 66 * dp

    Rectangle {
        anchors.fill: parent
        color: area.pressed ? Theme.skyPale : "transparent"
    }
    Rectangle {
        visible: row.index > 0
        x: 14 * row.dp
        width: row.width - 28 * row.dp
        height: 1
        color: Theme.line
    }

    Rectangle {
        id: badge
        x: 12 * row.dp
        anchors.verticalCenter: parent.verticalCenter
        width: 50 * row.dp
        height: 50 * row.dp
        radius: 16 * row.dp
        color: row.finished ? Theme.grass : row.started ? Theme.sun : "#EEF1F6"
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: row.letter + row.letter.toLowerCase()
            color: row.started ? "white" : Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 21 * row.dp
            font.bold: true
        }
        Image {
            visible: row.finished
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -6 * row.dp
            width: 22 * row.dp
            height: 22 * row.dp
            source: Device.asset("Asset/Icon/medal.png")
            sourceSize.width: 22 * row.dp
            sourceSize.height: 22 * row.dp
            fillMode: Image.PreserveAspectFit
        }
    }

    Row {
        id: figures
        anchors.left: badge.right
        anchors.leftMargin: 6 * row.dp
        anchors.right: chevron.left
        anchors.verticalCenter: parent.verticalCenter
        readonly property real cell: width / 4

        Cell {
            objectName: "heard"
            value: row.heard > 0 ? row.heard + " 次" : "—"
            caption: "听完"
        }
        Cell {
            objectName: "recorded"
            value: !row.onDevice ? "未下载" : row.recorded + "/" + row.lines
            dim: !row.onDevice || row.recorded === 0
            caption: "跟读"
        }
        Item {
            width: figures.cell
            height: 44 * row.dp
            Row {
                objectName: "stars"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 2 * row.dp
                spacing: 2 * row.dp
                Repeater {
                    model: [row.capitalStar, row.smallStar]
                    Image {
                        required property bool modelData
                        width: 22 * row.dp
                        height: 22 * row.dp
                        opacity: modelData ? 1 : 0.18
                        source: Device.asset("Asset/Icon/star.png")
                        sourceSize.width: 22 * row.dp
                        sourceSize.height: 22 * row.dp
                        fillMode: Image.PreserveAspectFit
                    }
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                text: "描红"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 11 * row.dp
            }
        }
        Cell {
            objectName: "wrongPicks"
            value: row.wrongPicks > 0 ? row.wrongPicks + " 次" : "—"
            caption: "认错"
        }
    }

    Text {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12 * row.dp
        anchors.verticalCenter: parent.verticalCenter
        text: "›"
        color: Theme.inkSoft
        font.pixelSize: 28 * row.dp
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: row.tapped()
    }

    component Cell: Item {
        id: cell
        property string value
        property string caption
        property bool dim: value === "—"
        width: figures.cell
        height: 44 * row.dp
        Text {
            objectName: "value"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.value
            color: cell.dim ? "#B5BCCB" : Theme.ink
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10 * row.dp
            font.family: Theme.font
            font.pixelSize: 17 * row.dp
            font.bold: !cell.dim
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            text: cell.caption
            color: Theme.inkSoft
            font.family: Theme.font
            font.pixelSize: 11 * row.dp
        }
    }
}
