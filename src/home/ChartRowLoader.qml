import QtQuick
import Murrin.Home

// One row of the chart list: the row view for the record's kind (three, two or one cells).
Loader {
    id: loader

    required property var record
    readonly property ChartListView chart: ListView.view as ChartListView
    readonly property int kind: chart ? chart.rowKind(record) : 1

    width: chart ? chart.width : 0
    height: chart ? chart.cellSize : 0
    source: kind === 3 ? "ThreeRow.qml" : (kind === 2 ? "TwoRow.qml" : "OneRow.qml")

    Binding { target: loader.item; property: "record"; value: loader.record; when: loader.item !== null }
    Binding { target: loader.item; property: "dp"; value: loader.chart ? loader.chart.dp : 1; when: loader.item !== null }
    Binding { target: loader.item; property: "cellSize"; value: loader.height; when: loader.item !== null }
    Binding { target: loader.item; property: "gap"; value: loader.chart ? loader.chart.cellGap : 0; when: loader.item !== null }
    Binding { target: loader.item; property: "showMark"; value: loader.chart ? loader.chart.showMarks : false; when: loader.item !== null }
}
