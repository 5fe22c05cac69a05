import QtQuick
import Murrin.Widgets
import Murrin.Record

// The look of the record tab: the line's picture with the help button, the line's text, the two
// play bars, and the record bar; the help panel over it all.
RecordView {
    id: recordTab

    // One dp of the screen the tab stands in (the lesson screen passes its own).
    property real dp: Theme.dpOf(Window.width, Window.height)

    controlGroup: controls
    progressGroup: progress

    Rectangle {
        id: pictureCard
        anchors.top: parent.top
        anchors.topMargin: 12 * recordTab.dp
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: subCard.top
        anchors.bottomMargin: 12 * recordTab.dp
        width: parent.width - 36 * recordTab.dp
        radius: 22 * recordTab.dp
        color: "white"
        border.color: "#D6ECF9"
        border.width: 3 * recordTab.dp

        Image {
            id: pictureGroup
            objectName: "pictureGroup"
            anchors.fill: parent
            anchors.margins: 10 * recordTab.dp
            source: recordTab.picture
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
        }

        ImageButton {
            id: message
            objectName: "message"
            dp: recordTab.dp
            width: 52 * recordTab.dp
            height: width
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6 * recordTab.dp
            source: "Asset/RecordAsset/message.png"
            onTapped: recordTab.messageTap()
        }
    }

    Rectangle {
        id: subCard
        anchors.bottom: progress.top
        anchors.bottomMargin: 14 * recordTab.dp
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 36 * recordTab.dp
        height: Math.max(64 * recordTab.dp, subLabel.implicitHeight + 24 * recordTab.dp)
        radius: 18 * recordTab.dp
        color: "#E6FFFFFF"
        visible: recordTab.subText !== ""

        Text {
            id: subLabel
            objectName: "subLabel"
            anchors.centerIn: parent
            width: parent.width - 28 * recordTab.dp
            text: recordTab.subText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.15
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 18 * recordTab.dp
        }
    }

    RecordProgress {
        id: progress
        objectName: "progressGroup"
        dp: recordTab.dp
        anchors.bottom: hint.top
        anchors.bottomMargin: 8 * recordTab.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18 * recordTab.dp
        anchors.rightMargin: 18 * recordTab.dp
    }

    Text {
        id: hint
        objectName: "micHint"
        anchors.bottom: controls.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 36 * recordTab.dp
        height: recordTab.micBlocked ? implicitHeight + 4 * recordTab.dp : 0
        visible: recordTab.micBlocked
        text: "需要打开麦克风才能录音哦"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.berry
        font.family: Theme.font
        font.pixelSize: 16 * recordTab.dp
        font.bold: true
    }

    RecordControls {
        id: controls
        objectName: "controlGroup"
        dp: recordTab.dp
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * recordTab.dp
        anchors.left: parent.left
        anchors.right: parent.right
    }

    HelpPanel {
        id: playOverGroup
        objectName: "playOverGroup"
        anchors.fill: parent
        dp: recordTab.dp
        shown: recordTab.helpVisible
        onCloseTapped: recordTab.messageTap()
    }
}
