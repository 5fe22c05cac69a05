import QtQuick
import Murrin.Widgets
import Murrin.Home

// The chart's first line: what a tap does in this mode.
Item {
    id: hintRow

    readonly property ChartListView chart: ListView.view as ChartListView
    readonly property real dp: chart ? chart.dp : 1

    width: chart ? chart.width : 0
    height: 62 * dp

    Rectangle {
        anchors.centerIn: parent
        width: hint.implicitWidth + 40 * hintRow.dp
        height: 44 * hintRow.dp
        radius: height / 2
        color: "#D9FFFFFF"
        border.color: "white"
        border.width: 2 * hintRow.dp
        Text {
            id: hint
            objectName: "modeHint"
            anchors.centerIn: parent
            text: hintRow.chart ? hintRow.chart.hint : ""
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 17 * hintRow.dp
            font.bold: true
        }
    }
}
