import QtQuick
import Murrin.Shell
import Murrin.Player

// The look of the control bar: play / pause, loop, video and subtitles, evenly spread.
ContolButtonView {
    id: bar

    property real dp: 1

    implicitHeight: 58 * dp
    opacity: enabled ? 1 : 0.45

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Math.min(34 * bar.dp, (bar.width - 4 * 54 * bar.dp) / 4)
        PictureButton {
            objectName: "play"
            dp: bar.dp
            size: 54 * bar.dp
            source: bar.playBtn
            onTapped: bar.tap("play")
        }
        PictureButton {
            objectName: "loop"
            dp: bar.dp
            size: 54 * bar.dp
            source: bar.loopBtn
            onTapped: bar.tap("loop")
        }
        PictureButton {
            objectName: "video"
            dp: bar.dp
            size: 54 * bar.dp
            source: Device.asset("Asset/learnClassAsset/video.png")
            active: bar.videoEnabled
            onTapped: bar.tap("video")
        }
        PictureButton {
            objectName: "subBtn"
            dp: bar.dp
            size: 54 * bar.dp
            source: Device.asset("Asset/learnClassAsset/subBtn.png")
            onTapped: bar.tap("subBtn")
        }
    }
}
