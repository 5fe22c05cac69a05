import QtQuick
import Murrin.Shell
import Murrin.Home

// The chart list: one row (ChartRowLoader) per record of Config's ac, the hint (ChartHint) on top.
ListView {
    id: chart

    property MurrinView home
    property real dp: 1
    property real cellSize: 100
    property real cellGap: 10
    property bool showMarks: false
    property string hint

    // The row views (OneRow, TwoRow, ThreeRow), shared by every row of the list.
    property Component oneRow
    property Component twoRow
    property Component threeRow

    function rowKind(record: var): int {
        return chart.home ? chart.home.rowKind(record) : 1
    }

    clip: true
    spacing: cellGap
    boundsBehavior: Flickable.StopAtBounds
    // The first frame makes only the rows in view; the usual margin of rows made ahead follows.
    cacheBuffer: home && home.drawn ? 320 : 0
    model: Config.ac ? Config.ac.model : null
}
