pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Handwriting

// The look of the handwriting screen: the strip of letter forms, the letter's picture with the
// tracing canvas, previous / clear / next, close. It covers the home screen while shown.
HandWriteGroup {
    id: group
    objectName: "writeGroup"

    readonly property real dp: Theme.dpOf(width, height)
    readonly property real margin: 16 * dp
    readonly property real arrowSize: 72 * dp

    visible: Config.writeVisible
    onSelectedIndexChanged: abcList.currentIndex = group.selectedIndex
    onShowInStrip: (index) => abcList.positionViewAtIndex(index, ListView.Contain)
    onStartView: (imgUrl) => drawArea.startView(imgUrl)

    // Paper under everything; touches stop here and never reach the chart.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#DDF1FC" }
            GradientStop { position: 0.45; color: Theme.cream }
            GradientStop { position: 1; color: "#FFEFC9" }
        }
    }
    MouseArea {
        anchors.fill: parent
    }

    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 76 * group.dp

        Row {
            anchors.left: parent.left
            anchors.leftMargin: group.margin + 4 * group.dp
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8 * group.dp
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 30 * group.dp
                height: width
                source: Device.asset("Asset/Icon/pencil.png")
                sourceSize.width: width
                sourceSize.height: height
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "描一描，写一写"
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 24 * group.dp
                font.bold: true
            }
        }
        RoundButton {
            objectName: "writeClose"
            anchors.right: parent.right
            anchors.rightMargin: group.margin
            anchors.verticalCenter: parent.verticalCenter
            width: 56 * group.dp
            height: width
            dp: group.dp
            Image {
                anchors.fill: parent
                anchors.margins: 3 * group.dp
                source: Device.asset("Asset/learnClassAsset/close.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            onTapped: group.close()
        }
    }

    // The strip of the 52 letter forms.
    Rectangle {
        id: strip
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: group.margin
        anchors.rightMargin: group.margin
        height: 84 * group.dp
        radius: 26 * group.dp
        color: "white"
        border.color: Theme.line
        border.width: 2 * group.dp

        ListView {
            id: abcList
            objectName: "abcList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 10 * group.dp
            anchors.rightMargin: 10 * group.dp
            anchors.verticalCenter: parent.verticalCenter
            height: 64 * group.dp
            clip: true
            orientation: ListView.Horizontal
            spacing: 2 * group.dp
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            model: group.ac
            onCurrentIndexChanged: group.selectedIndex = currentIndex
            delegate: ABCItem {
                required property var modelData
                required property int index
                objectName: "abc" + index
                // Square cells as tall as the strip (64 dp).
                height: ListView.view ? ListView.view.height : 64
                width: height
                dp: height / 64
                record: modelData
                starred: group.stars[index] === true
            }
        }
    }

    // The picture as big as the room left allows; the buttons along the bottom, under a thumb.
    Item {
        id: room
        anchors.top: strip.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 4 * group.dp
        anchors.bottomMargin: 24 * group.dp

        DrawArea {
            id: drawArea
            objectName: "drawGroup"
            anchors.fill: parent
            dp: group.dp
            margin: group.margin
            viewWidth: group.width
            letter: group.letter
            onStrokeRight: group.strokeRight()
            onStrokeWrong: group.strokeWrong()
            onLetterTraced: group.letterTraced()
        }
        RoundButton {
            objectName: "writePrevious"
            anchors.left: parent.left
            anchors.leftMargin: group.margin + 8 * group.dp
            anchors.bottom: parent.bottom
            width: group.arrowSize
            height: width
            dp: group.dp
            opacity: group.hasPrevious ? 1 : 0.35
            Image {
                anchors.fill: parent
                anchors.margins: 3 * group.dp
                source: Device.asset("Asset/learnClassAsset/previous.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            onTapped: group.previous()
        }
        RoundButton {
            objectName: "writeNext"
            anchors.right: parent.right
            anchors.rightMargin: group.margin + 8 * group.dp
            anchors.bottom: parent.bottom
            width: group.arrowSize
            height: width
            dp: group.dp
            opacity: group.hasNext ? 1 : 0.35
            Image {
                anchors.fill: parent
                anchors.margins: 3 * group.dp
                source: Device.asset("Asset/learnClassAsset/next.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            onTapped: group.next()
        }
    }
}
