import QtQuick
import Murrin.Home

// A chart row of the look: its cells side by side in the middle of the row.
OneRender {
    id: row

    // The loader that holds the row gives it its record and the list: its sizes and whether the
    // marks show.
    readonly property ChartRowLoader place: parent as ChartRowLoader
    readonly property ChartListView chart: place ? place.chart : null
    record: place ? place.record : ({})
    readonly property real dp: chart ? chart.dp : 1
    readonly property real cellSize: chart ? chart.cellSize : 100
    readonly property real gap: chart ? chart.cellGap : 10
    readonly property bool showMark: chart ? chart.showMarks : false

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
    }
}
