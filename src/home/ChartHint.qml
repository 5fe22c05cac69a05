import QtQuick
import Murrin.Shell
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
        width: line.implicitWidth + 40 * hintRow.dp
        height: 44 * hintRow.dp
        radius: height / 2
        color: "#D9FFFFFF"
        border.color: "white"
        border.width: 2 * hintRow.dp
        // A chick, then the words; drawn as a picture, the chick costs no colour-font lookup.
        Row {
            id: line
            anchors.centerIn: parent
            spacing: 0.23 * hint.font.pixelSize
            Image {
                readonly property real edge: hint.font.pixelSize
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 0.05 * edge
                width: 1.0625 * edge
                height: edge
                source: Device.asset("Asset/Icon/chick.png")
                sourceSize.width: edge
                sourceSize.height: edge
                fillMode: Image.PreserveAspectFit
                smooth: true
                // off the UI thread, under the launch image
                asynchronous: true
            }
            Text {
                id: hint
                objectName: "modeHint"
                textFormat: Text.PlainText
                text: hintRow.chart ? hintRow.chart.hint : ""
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 17 * hintRow.dp
                font.bold: true
            }
        }
    }
}
