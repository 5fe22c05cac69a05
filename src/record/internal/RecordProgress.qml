import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Record

// The look of the two play bars: the model voice (the teacher) and the take (the child), each a
// play button, a face and a bar that fills as the sound plays.
RecordProgressGroup {
    id: group

    property real dp: 1

    implicitHeight: 2 * 52 * dp + 8 * dp

    component Bar: Item {
        id: bar
        property real dp: 1
        property real length: 0
        property real full: 100
        property color color: Theme.sky
        width: full
        height: 16 * dp
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.line
        }
        Rectangle {
            objectName: bar.objectName + "Fill"
            width: Math.max(height, bar.length)
            height: parent.height
            radius: height / 2
            color: bar.color
            visible: bar.length > 0
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8 * group.dp

        Row {
            spacing: 8 * group.dp
            ImageButton {
                objectName: "musicPlay"
                dp: group.dp
                width: 52 * group.dp
                height: width
                active: group.playEnabled
                source: group.musicPlayImg
                onTouchedDown: group.musicPress()
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 30 * group.dp
                height: width
                source: Device.asset("Asset/Icon/teacher.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Bar {
                objectName: "playProgressGroup"
                anchors.verticalCenter: parent.verticalCenter
                dp: group.dp
                full: group.width * 0.5
                length: group.playLength
                color: Theme.sky
            }
        }

        Row {
            spacing: 8 * group.dp
            visible: group.recordVisible
            ImageButton {
                objectName: "recordPlay"
                dp: group.dp
                width: 52 * group.dp
                height: width
                active: group.playEnabled
                source: group.recordPlayImg
                onTouchedDown: group.recordPress()
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 30 * group.dp
                height: width
                source: Device.asset("Asset/Icon/child.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Bar {
                objectName: "recordProgressGroup"
                anchors.verticalCenter: parent.verticalCenter
                dp: group.dp
                full: group.width * 0.5
                length: group.recordLength
                color: Theme.grass
            }
        }
    }
}
