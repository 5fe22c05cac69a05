import QtQuick
import Murrin.Widgets
import Murrin.Game

// The look of a board cell: a tile with its letter, the highlight of a pick, and the cell's own
// fades (each cell runs its own to the end). A found pair pops a little ring; the tip makes the
// cells of its pair glow and wiggle.
CustomGameRender {
    id: cell

    required property int index
    property real dp: 1

    cellIndex: index
    objectName: "gameCell" + index

    onSelectedChanged: {
        // A pick shows its highlight at once, whatever fade was running.
        if (cell.selected) {
            highlightFade.stop()
            selectRect.opacity = 1
        }
    }
    onRecordChanged: {
        highlightFade.stop()
        letterFade.stop()
        pop.stop()
        selectRect.opacity = 0
        labelTxt.opacity = 1
        ring.opacity = 0
    }
    onHintedChanged: {
        if (cell.hinted) {
            glowPulse.restart()
            wiggle.restart()
        } else {
            glowPulse.stop()
            wiggle.stop()
            glow.opacity = 0
            tile.rotation = 0
        }
    }

    // The tip's glow, behind the tile.
    Rectangle {
        id: glow
        objectName: "hintGlow"
        anchors.fill: parent
        anchors.margins: -5 * cell.dp
        radius: 18 * cell.dp
        color: "#FFE27A"
        border.color: Theme.sun
        border.width: 3 * cell.dp
        opacity: 0
        visible: opacity > 0
    }
    onFadeOut: (duration, letterToo) => {
        highlightFade.duration = duration
        highlightFade.restart()
        if (letterToo) {
            letterFade.duration = duration
            letterFade.restart()
            pop.restart()
        }
    }

    Item {
        id: tile
        objectName: "tile"
        anchors.fill: parent
        scale: area.pressed && cell.touchable ? 0.9 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3 * cell.dp
            radius: 14 * cell.dp
            color: "#2E1F5E8C"
            opacity: face.opacity
        }
        Rectangle {
            id: face
            anchors.fill: parent
            anchors.bottomMargin: 3 * cell.dp
            radius: 14 * cell.dp
            color: "white"
            opacity: cell.touchable ? 1 : 0.35
            Behavior on opacity {
                NumberAnimation { duration: 600 }
            }
        }
        Rectangle {
            id: selectRect
            objectName: "selectRect"
            anchors.fill: face
            radius: face.radius
            color: "#FFE6C7"
            border.color: "#EF8754"
            border.width: 3 * cell.dp
            opacity: 0
        }
        Text {
            id: labelTxt
            objectName: "labelTxt"
            textFormat: Text.PlainText
            anchors.fill: face
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: cell.text
            color: cell.letterColor
            font.family: Theme.font
            font.pixelSize: Math.min(cell.width, cell.height) * 0.6
            font.bold: true
        }
    }

    Rectangle {
        id: ring
        anchors.centerIn: parent
        width: Math.min(cell.width, cell.height)
        height: width
        radius: width / 2
        color: "transparent"
        border.color: Theme.sun
        border.width: 4 * cell.dp
        opacity: 0
    }

    NumberAnimation {
        id: highlightFade
        target: selectRect
        property: "opacity"
        from: 1
        to: 0
    }
    NumberAnimation {
        id: letterFade
        target: labelTxt
        property: "opacity"
        from: 1
        to: 0
    }
    SequentialAnimation {
        id: glowPulse
        loops: Animation.Infinite
        NumberAnimation { target: glow; property: "opacity"; from: 0.45; to: 1; duration: 300; easing.type: Easing.InOutSine }
        NumberAnimation { target: glow; property: "opacity"; from: 1; to: 0.45; duration: 300; easing.type: Easing.InOutSine }
    }
    SequentialAnimation {
        id: wiggle
        loops: Animation.Infinite
        NumberAnimation { target: tile; property: "rotation"; to: 7; duration: 90; easing.type: Easing.InOutSine }
        NumberAnimation { target: tile; property: "rotation"; to: -7; duration: 180; easing.type: Easing.InOutSine }
        NumberAnimation { target: tile; property: "rotation"; to: 0; duration: 90; easing.type: Easing.InOutSine }
        PauseAnimation { duration: 140 }
    }
    ParallelAnimation {
        id: pop
        NumberAnimation { target: ring; property: "scale"; from: 0.5; to: 1.5; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { target: ring; property: "opacity"; from: 1; to: 0; duration: 700 }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: cell.touchable
        onPressed: cell.touchDown()
    }
}
