import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Murrin.Shell
import Murrin.Widgets
import Murrin.Video

// The look of the video panel: the picture on black, the paused sign, the replay prompt, the
// busy sign, a big back button and the control bar. Hidden until it opens.
VideoGroup {
    id: panel

    // One density-independent pixel of the look (for the least touch sizes).
    readonly property real dp: Theme.dpOf(Math.min(width, height), Math.max(width, height))
    // The bar and the back button never get smaller than this (dp).
    readonly property real barLeast: 56
    readonly property real backLeast: 64

    visible: false
    videoSink: localVideo.videoSink
    controlVideo: controlVideo

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    // Nothing below the panel takes a touch while it is open.
    MouseArea {
        anchors.fill: parent
    }

    // The panel in portrait; in landscape, the screen turned on its side.
    Item {
        id: stage
        objectName: "videoStage"

        // The picture, fitted to the stage keeping the video's aspect ratio.
        readonly property size picture: {
            const w = width, h = height;
            const vw = panel.videoSize.width, vh = panel.videoSize.height;
            if (w <= 0 || h <= 0 || vw <= 0 || vh <= 0)
                return Qt.size(0, 0);
            return w / h > vw / vh ? Qt.size(h / vh * vw, h) : Qt.size(w, w / vw * vh);
        }

        anchors.centerIn: parent
        width: panel.landscape ? Math.max(panel.width, panel.height) : panel.width
        height: panel.landscape ? Math.min(panel.width, panel.height) : panel.height
        // Turned with the screen while the window itself stayed upright (a desktop playing a phone).
        rotation: panel.landscape && panel.width < panel.height ? 90 : 0

        VideoOutput {
            id: localVideo
            objectName: "localVideo"
            anchors.centerIn: parent
            width: stage.picture.width
            height: stage.picture.height
            fillMode: VideoOutput.Stretch
            MouseArea {
                anchors.fill: parent
                onClicked: panel.surfaceTapped()
            }
        }

        Image {
            id: videoStopState
            objectName: "videoStopState"
            anchors.centerIn: parent
            width: 104 * panel.dp
            height: width
            visible: panel.stopShown
            opacity: 0.92
            scale: stopTouch.pressed ? 0.9 : 1
            source: Device.asset("Asset/videoAsset/videoStop.png")
            sourceSize.width: 192
            sourceSize.height: 192
            MouseArea {
                id: stopTouch
                anchors.fill: parent
                onClicked: panel.stopStateTapped()
            }
        }

        Item {
            id: videorePlayState
            objectName: "videorePlayState"
            anchors.centerIn: parent
            width: replayColumn.implicitWidth
            height: replayColumn.implicitHeight
            visible: panel.replayShown
            scale: replayTouch.pressed ? 0.9 : 1
            Column {
                id: replayColumn
                spacing: 6 * panel.dp
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 104 * panel.dp
                    height: width
                    source: Device.asset("Asset/videoAsset/videoReplay.png")
                    sourceSize.width: 192
                    sourceSize.height: 192
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: replayText.implicitWidth + 28 * panel.dp
                    height: replayText.implicitHeight + 10 * panel.dp
                    radius: height / 2
                    color: "#CC000000"
                    Text {
                        id: replayText
                        anchors.centerIn: parent
                        text: "再看一遍"
                        color: "white"
                        font.family: Theme.font
                        font.pixelSize: 20 * panel.dp
                        font.bold: true
                    }
                }
            }
            MouseArea {
                id: replayTouch
                anchors.fill: parent
                onClicked: panel.replayTapped()
            }
        }

        // The video cannot be played: a sleeping television for the child, a line for the
        // grown-up. A tap goes back, as the back button does.
        Item {
            id: videoFailed
            objectName: "videoFailed"
            anchors.centerIn: parent
            width: Math.min(stage.width - 32 * panel.dp, failedColumn.implicitWidth)
            height: failedColumn.implicitHeight
            visible: panel.failedShown
            scale: failedTouch.pressed ? 0.94 : 1
            Column {
                id: failedColumn
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10 * panel.dp
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 132 * panel.dp
                    height: width
                    opacity: 0.85
                    source: Device.asset("Asset/Icon/tv.png")
                    sourceSize.width: 256
                    sourceSize.height: 256
                    SequentialAnimation on rotation {
                        running: videoFailed.visible
                        loops: Animation.Infinite
                        NumberAnimation { from: 0; to: -6; duration: 700; easing.type: Easing.InOutSine }
                        NumberAnimation { from: -6; to: 6; duration: 1400; easing.type: Easing.InOutSine }
                        NumberAnimation { from: 6; to: 0; duration: 700; easing.type: Easing.InOutSine }
                    }
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(stage.width - 32 * panel.dp, failedText.implicitWidth + 28 * panel.dp)
                    height: failedText.implicitHeight + 12 * panel.dp
                    radius: 14 * panel.dp
                    color: "#CC000000"
                    Text {
                        id: failedText
                        objectName: "videoFailedText"
                        anchors.centerIn: parent
                        width: parent.width - 28 * panel.dp
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "这个视频现在放不了，请过一会儿再试"
                        color: "white"
                        font.family: Theme.font
                        font.pixelSize: 16 * panel.dp
                    }
                }
            }
            MouseArea {
                id: failedTouch
                anchors.fill: parent
                onClicked: panel.backTapped()
            }
        }

        BusyIndicator {
            id: busyLoading
            objectName: "busyLoading"
            anchors.centerIn: parent
            width: 64 * panel.dp
            height: width
            running: panel.busyShown
            visible: running
        }

        Item {
            id: backBtn
            objectName: "backBtn"
            x: 12 * panel.dp
            // Landscape: at the top. Portrait: above the picture, no lower than its top allows.
            y: panel.landscape ? 8 * panel.dp
                               : Math.max(8 * panel.dp,
                                          Math.min(stage.height / 2 - stage.width * 3 / 8 - 0.1 * stage.width,
                                                   stage.height / 2 - stage.picture.height / 2 - width
                                                       - 8 * panel.dp))
            width: Math.max(0.1 * stage.width, panel.backLeast * panel.dp)
            height: width
            visible: panel.controlsShown
            scale: backTouch.pressed ? 0.88 : 1
            Image {
                anchors.fill: parent
                source: Device.asset("Asset/videoAsset/back.png")
                sourceSize.width: 128
                sourceSize.height: 128
            }
            MouseArea {
                id: backTouch
                anchors.fill: parent
                onClicked: panel.backTapped()
            }
        }

        VideoControlBar {
            id: controlVideo
            objectName: "controlVideo"
            x: 0
            // Landscape: on the lower edge. Portrait: right under the picture, kept on the stage.
            y: panel.landscape ? stage.height - height
                               : Math.min(stage.height / 2 + stage.picture.height / 2, stage.height - height)
            width: stage.width
            height: Math.max((panel.landscape ? 0.08 : 0.09) * stage.width, panel.barLeast * panel.dp)
            visible: panel.controlsShown && !panel.failedShown
            dp: panel.dp
            ended: panel.replayShown
            turnVisible: panel.canTurn
            onControlVideoEvent: panel.barToggled()
            onTurnVideoEvent: panel.barTurnTapped()
            onSlideChangeEndEvent: panel.barSlideEnded()
            onVideoEndEvent: panel.barEnded()
            onTouchDown: panel.barPressed()
            onTouchUp: panel.barReleased()
        }
    }
}
