import QtQuick
import Murrin.Shell
import Murrin.Record

// The look of the record bar: previous, the big record button held while speaking, next.
RecordControlGroup {
    id: group

    property real dp: 1
    // The button bounces gently, asking for another try.
    property bool invite: false

    implicitHeight: 108 * dp

    ImageButton {
        id: preRecord
        objectName: "preRecord"
        dp: group.dp
        width: 60 * group.dp
        height: width
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: record.left
        anchors.rightMargin: 28 * group.dp
        visible: group.preVisible
        source: "Asset/RecordAsset/preRecord.png"
        onTapped: group.preTap()
    }

    Item {
        id: record
        objectName: "record"
        width: 96 * group.dp
        height: width
        anchors.centerIn: parent

        SequentialAnimation on scale {
            running: group.invite
            loops: Animation.Infinite
            onRunningChanged: if (!running) record.scale = 1
            NumberAnimation { to: 1.12; duration: 260; easing.type: Easing.OutQuad }
            NumberAnimation { to: 1; duration: 380; easing.type: Easing.OutBounce }
            PauseAnimation { duration: 300 }
        }

        // Rings that grow out of the button while it listens.
        Rectangle {
            id: ring1
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: "#F25F5C"
            border.width: 4 * group.dp
            visible: group.recordShows === "recordingPng"
            SequentialAnimation on scale {
                running: ring1.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 1.45; duration: 900; easing.type: Easing.OutQuad }
                PauseAnimation { duration: 450 }
            }
            SequentialAnimation on opacity {
                running: ring1.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0.8; to: 0; duration: 900 }
                PauseAnimation { duration: 450 }
            }
        }
        Rectangle {
            id: ring2
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.color: "#F25F5C"
            border.width: 4 * group.dp
            visible: group.recordShows === "recordingPng"
            SequentialAnimation on scale {
                running: ring2.visible
                loops: Animation.Infinite
                PauseAnimation { duration: 450 }
                NumberAnimation { from: 1; to: 1.45; duration: 900; easing.type: Easing.OutQuad }
            }
            SequentialAnimation on opacity {
                running: ring2.visible
                loops: Animation.Infinite
                PauseAnimation { duration: 450 }
                NumberAnimation { from: 0.8; to: 0; duration: 900 }
            }
        }

        Item {
            id: face
            objectName: "recordFace"
            anchors.fill: parent
            scale: area.pressed && group.recordEnabled ? 0.92 : 1
            Behavior on scale {
                NumberAnimation { duration: 90 }
            }
            Image {
                objectName: "startRecordPng"
                anchors.fill: parent
                visible: group.recordEnabled && group.recordShows === "startRecordPng"
                source: Device.asset("Asset/RecordAsset/startRecord.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Image {
                objectName: "recordingPng"
                anchors.fill: parent
                visible: group.recordShows === "recordingPng"
                source: Device.asset("Asset/RecordAsset/recording.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Image {
                objectName: "reRecordPng"
                anchors.fill: parent
                visible: group.recordEnabled && group.recordShows === "reRecordPng"
                source: Device.asset("Asset/RecordAsset/reRecord.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
            Image {
                objectName: "recordOffPng"
                anchors.fill: parent
                visible: !group.recordEnabled && group.recordShows !== "recordingPng"
                source: Device.asset("Asset/RecordAsset/recordOff.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
        }
        SequentialAnimation {
            id: shake
            NumberAnimation { target: face; property: "rotation"; to: -10; duration: 60 }
            NumberAnimation { target: face; property: "rotation"; to: 10; duration: 90 }
            NumberAnimation { target: face; property: "rotation"; to: 0; duration: 60 }
        }

        // Held to record; lifting the finger or sliding it off ends the take.
        MouseArea {
            id: area
            anchors.fill: parent
            onPressed: {
                if (!group.recordEnabled)
                    shake.restart()
                group.recordPress()
            }
            onReleased: group.recordRelease()
            onExited: group.recordRelease()
            onCanceled: group.recordRelease()
        }
    }

    ImageButton {
        id: nextRecord
        objectName: "nextRecord"
        dp: group.dp
        width: 60 * group.dp
        height: width
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: record.right
        anchors.leftMargin: 28 * group.dp
        visible: group.nextVisible
        source: "Asset/RecordAsset/nextRecord.png"
        onTapped: group.nextTap()
    }
}
