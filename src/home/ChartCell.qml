pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Home

// One letter card of the chart: its picture, and in learn mode its download mark.
Item {
    id: cell

    // The row that holds the cell, and the cell's slot in it (0, 1, 2).
    property ChartRender row
    property int slot: 0
    property var record: ({})
    property real dp: 1
    property bool showMark: false

    readonly property string slotName: row ? row.slotName(slot) : ""
    readonly property string pictureKey: row ? row.pictureKey(slot) : ""
    readonly property string picture: record[pictureKey] ?? ""
    readonly property bool special: (record.describe ?? "") !== ""
    readonly property real mark: Number(record[slotName + "Alpha"] ?? 0.3)
    readonly property bool marked: showMark && !special && mark < 1

    objectName: special ? "videoCell" : "cell" + (record[slotName] ?? "")
    visible: picture !== ""

    Item {
        id: card
        anchors.fill: parent
        scale: area.pressed ? 0.93 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }

        Rectangle {
            anchors.fill: parent
            anchors.margins: 6 * cell.dp
            anchors.topMargin: 10 * cell.dp
            radius: 24 * cell.dp
            color: "#1F2B5A80"
        }
        // Faded cards fade towards white, not towards the sky behind them (an opaque card hides
        // it: it is made only while the card is faded).
        Repeater {
            model: pictureImage.opacity < 1 ? 1 : 0
            delegate: Rectangle {
                x: pictureImage.x + pictureImage.width * 0.03
                y: pictureImage.y + pictureImage.height * 0.03
                width: pictureImage.width * 0.94
                height: pictureImage.height * 0.94
                radius: pictureImage.width * 0.15
                color: "white"
            }
        }
        Image {
            id: pictureImage
            anchors.fill: parent
            anchors.bottomMargin: 4 * cell.dp
            source: cell.picture !== "" ? Device.asset(cell.picture) : ""
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
            asynchronous: true
            opacity: cell.showMark && !cell.special ? cell.mark : 1
            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }
        }
        // Not yet on the device (learn mode only, made when first needed): a little cloud with an
        // arrow, and how far a download came.
        Repeater {
            model: cell.marked ? 1 : 0
            delegate: Item {
                anchors.fill: parent
                Rectangle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.rightMargin: 2 * cell.dp
                    anchors.topMargin: 2 * cell.dp
                    width: 34 * cell.dp
                    height: width
                    radius: width / 2
                    color: Theme.sky
                    border.color: "white"
                    border.width: 3 * cell.dp
                    Text {
                        anchors.centerIn: parent
                        anchors.verticalCenterOffset: -1 * cell.dp
                        text: "↓"
                        color: "white"
                        font.family: Theme.font
                        font.pixelSize: 22 * cell.dp
                        font.bold: true
                    }
                }
                Rectangle {
                    visible: cell.mark > 0.31
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16 * cell.dp
                    width: parent.width * 0.6
                    height: 8 * cell.dp
                    radius: height / 2
                    color: "#B3FFFFFF"
                    Rectangle {
                        width: parent.width * Math.min(1, Math.max(0, (cell.mark - 0.3) / 0.7))
                        height: parent.height
                        radius: height / 2
                        color: Theme.grass
                    }
                }
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: cell.row.cellTap(cell.slotName)
    }
}
