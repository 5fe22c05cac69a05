import QtQuick
import Murrin.Home

// A chart row of the look: its cells side by side in the middle of the row.
ThreeRender {
    id: row

    property real dp: 1
    property real cellSize: 100
    property real gap: 10
    property bool showMark: false

    Row {
        anchors.centerIn: parent
        spacing: row.gap
        ChartCell {
            width: row.cellSize
            height: row.cellSize
            dp: row.dp
            row: row
            slot: 0
            record: row.record
            showMark: row.showMark
        }
        ChartCell {
            width: row.cellSize
            height: row.cellSize
            dp: row.dp
            row: row
            slot: 1
            record: row.record
            showMark: row.showMark
        }
        ChartCell {
            width: row.cellSize
            height: row.cellSize
            dp: row.dp
            row: row
            slot: 2
            record: row.record
            showMark: row.showMark
        }
    }
}
