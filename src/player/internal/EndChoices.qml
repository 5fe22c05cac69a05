import QtQuick
import Murrin.Shell
import Murrin.Player

// The look of the class-over choices: previous lesson, replay, next lesson.
EndControlButtonGroup {
    id: choices

    property real dp: 1

    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14 * choices.dp
        PictureButton {
            objectName: "previous"
            width: 88 * choices.dp
            dp: choices.dp
            size: 60 * choices.dp
            source: Device.asset("Asset/learnClassAsset/previous.png")
            caption: "上一课"
            active: choices.previousEnabled
            onTapped: choices.tap("previous")
        }
        PictureButton {
            objectName: "replay"
            width: 88 * choices.dp
            dp: choices.dp
            size: 70 * choices.dp
            source: Device.asset("Asset/learnClassAsset/replay.png")
            caption: "再学一遍"
            onTapped: choices.tap("replay")
        }
        PictureButton {
            objectName: "next"
            width: 88 * choices.dp
            dp: choices.dp
            size: 60 * choices.dp
            source: Device.asset("Asset/learnClassAsset/next.png")
            caption: "下一课"
            active: choices.nextEnabled
            onTapped: choices.tap("next")
        }
    }
}
