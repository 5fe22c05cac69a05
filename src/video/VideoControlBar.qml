import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Video

// The look of the video bar: the play/stop area, the seek slider, the time and the turn button.
ControlVideoGroup {
    id: bar

    property real dp: 1

    implicitHeight: 56 * dp
    slide: slider

    Rectangle {
        anchors.fill: parent
        color: "#B3000000"
    }
    // The bar's own surface takes the finger too (and keeps a landscape bar up while held).
    MouseArea {
        anchors.fill: parent
        onPressed: bar.pressBar()
        onReleased: bar.releaseBar()
        onCanceled: bar.releaseBar()
    }

    Item {
        id: playArea
        objectName: "playArea"
        anchors.left: parent.left
        anchors.leftMargin: 4 * bar.dp
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(48 * bar.dp, bar.height - 4 * bar.dp)
        height: width
        scale: playTouch.pressed ? 0.88 : 1
        Image {
            id: playBtn
            objectName: "playBtn"
            anchors.centerIn: parent
            width: 36 * bar.dp
            height: width
            visible: bar.playShown
            source: Device.asset("Asset/videoAsset/playBtn.png")
            sourceSize.width: 96
            sourceSize.height: 96
        }
        Image {
            id: stopBtn
            objectName: "stopBtn"
            anchors.centerIn: parent
            width: 36 * bar.dp
            height: width
            visible: !bar.playShown
            source: Device.asset("Asset/videoAsset/stopBtn.png")
            sourceSize.width: 96
            sourceSize.height: 96
        }
        MouseArea {
            id: playTouch
            anchors.fill: parent
            onPressed: bar.pressBar()
            onReleased: bar.releaseBar()
            onCanceled: bar.releaseBar()
            onClicked: bar.playStopTap()
        }
    }

    SeekSlider {
        id: slider
        objectName: "slide"
        anchors.left: playArea.right
        anchors.right: videoTime.left
        anchors.rightMargin: 6 * bar.dp
        anchors.verticalCenter: parent.verticalCenter
        dp: bar.dp
        onPressedChanged: pressed ? bar.pressBar() : bar.releaseBar()
    }

    Text {
        id: videoTime
        objectName: "videoTime"
        textFormat: Text.PlainText
        anchors.right: turnBtn.visible ? turnBtn.left : parent.right
        anchors.rightMargin: 10 * bar.dp
        anchors.verticalCenter: parent.verticalCenter
        text: bar.videoTime
        color: "white"
        font.family: Theme.font
        font.pixelSize: 14 * bar.dp
        font.bold: true
    }

    Item {
        id: turnBtn
        objectName: "turnBtn"
        visible: bar.turnVisible
        anchors.right: parent.right
        anchors.rightMargin: 4 * bar.dp
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? Math.max(48 * bar.dp, bar.height - 4 * bar.dp) : 0
        height: width
        scale: turnTouch.pressed ? 0.88 : 1
        Image {
            anchors.centerIn: parent
            width: 36 * bar.dp
            height: width
            source: Device.asset("Asset/videoAsset/turn.png")
            sourceSize.width: 96
            sourceSize.height: 96
        }
        MouseArea {
            id: turnTouch
            anchors.fill: parent
            onPressed: bar.pressBar()
            onReleased: bar.releaseBar()
            onCanceled: bar.releaseBar()
            onClicked: bar.turnTap()
        }
    }
}
