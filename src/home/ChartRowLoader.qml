import QtQuick
import Murrin.Home

// One row of the chart list: the row view for the record's kind (three, two or one cells). The
// row takes its record and its list from this loader.
Loader {
    id: loader

    required property var record
    readonly property ChartListView chart: ListView.view as ChartListView
    readonly property int kind: chart ? chart.rowKind(record) : 1

    width: chart ? chart.width : 0
    height: chart ? chart.cellSize : 0
    sourceComponent: !chart ? null : kind === 3 ? chart.threeRow : (kind === 2 ? chart.twoRow : chart.oneRow)
}
