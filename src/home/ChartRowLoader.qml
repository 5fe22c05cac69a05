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
    sourceComponent: kind === 3 ? threeRow : (kind === 2 ? twoRow : oneRow)

    Component {
        id: oneRow
        OneRow {}
    }
    Component {
        id: twoRow
        TwoRow {}
    }
    Component {
        id: threeRow
        ThreeRow {}
    }

    Binding { target: loader.item; property: "record"; value: loader.record; when: loader.item !== null }
    Binding { target: loader.item; property: "chart"; value: loader.chart; when: loader.item !== null }
}
