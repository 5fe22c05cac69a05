pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Game

// The look of the game surface: the clock and the pairs left, the tip and records buttons, the
// tip's written line, the board of cells with its wrong-answer flash, the panels over the board
// and the rating card beside the result.
PlayGameGroup {
    id: surface
    objectName: "playGameGroup"

    property real dp: 1
    readonly property int columns: 6
    readonly property int rows: Math.max(1, Math.ceil(cellCount / columns))
    readonly property real margin: 12 * dp
    readonly property real gap: 5 * dp
    // The tip's line has a room of its own between the header and the board: it never covers a cell.
    readonly property real tipRoom: 40 * dp
    readonly property real cellSize: Math.max(0, Math.min(
        (width - 2 * margin - (columns - 1) * gap) / columns,
        (height - header.height - tipRoom - 2 * margin - (rows - 1) * gap) / rows,
        96 * dp))

    gameOverGroup: overPanel
    gameStartGroup: startPanel
    wrongList: wrongPanel
    scoreList: scorePanel
    ratingPrompt: rating

    onWrongFlash: duration => {
        flash.duration = duration
        flash.restart()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#D9F2FF" }
            GradientStop { position: 1; color: "#FFF3D2" }
        }
    }

    // The clock, the pairs still to find, the tip and the records buttons.
    Item {
        id: header
        width: parent.width
        height: 72 * surface.dp

        Row {
            x: surface.margin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8 * surface.dp
            Rectangle {
                height: 40 * surface.dp
                width: clockRow.implicitWidth + 20 * surface.dp
                radius: height / 2
                color: "white"
                Row {
                    id: clockRow
                    anchors.centerIn: parent
                    spacing: 5 * surface.dp
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22 * surface.dp
                        height: width
                        source: Device.asset("Asset/Icon/alarm.png")
                        sourceSize.width: width
                        sourceSize.height: height
                        smooth: true
                    }
                    Text {
                        objectName: "clockLabel"
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: ControlGame.clockText
                        color: Theme.ink
                        font.family: Theme.font
                        font.pixelSize: 16 * surface.dp
                        font.bold: true
                    }
                }
            }
            Rectangle {
                height: 40 * surface.dp
                width: pairsText.implicitWidth + 20 * surface.dp
                radius: height / 2
                color: Theme.sun
                Text {
                    id: pairsText
                    objectName: "pairsLeft"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "还剩" + ControlGame.pairsLeft + "对"
                    color: "white"
                    font.family: Theme.font
                    font.pixelSize: 16 * surface.dp
                    font.bold: true
                }
            }
        }
        RoundButton {
            id: recordsBtn
            objectName: "recordsBtn"
            dp: surface.dp
            width: 52 * surface.dp
            height: 52 * surface.dp
            anchors.right: parent.right
            anchors.rightMargin: surface.margin
            anchors.verticalCenter: parent.verticalCenter
            onTapped: surface.recordsTap()
            Image {
                anchors.centerIn: parent
                width: 30 * surface.dp
                height: width
                source: Device.asset("Asset/Icon/trophy.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
        }
        RoundButton {
            id: tipBtn
            objectName: "tipBtn"
            dp: surface.dp
            width: 52 * surface.dp
            height: 52 * surface.dp
            anchors.right: recordsBtn.left
            anchors.rightMargin: 10 * surface.dp
            anchors.verticalCenter: parent.verticalCenter
            color: surface.tipVisible ? "#FFF1B8" : "white"
            onTapped: surface.tipTap()
            Image {
                anchors.centerIn: parent
                width: 30 * surface.dp
                height: width
                source: Device.asset("Asset/Icon/bulb.png")
                sourceSize.width: width
                sourceSize.height: height
                smooth: true
            }
        }
    }

    // The board group.
    Item {
        id: game
        objectName: "game"
        visible: surface.boardVisible
        anchors.horizontalCenter: parent.horizontalCenter
        // In the middle of the room below the header and the tip's line.
        y: header.height + surface.tipRoom
           + Math.max(0, (surface.height - header.height - surface.tipRoom - height) / 2 - surface.margin)
        width: surface.columns * surface.cellSize + (surface.columns - 1) * surface.gap
        height: surface.rows * surface.cellSize + (surface.rows - 1) * surface.gap

        Grid {
            id: gameList
            objectName: "gameList"
            anchors.fill: parent
            columns: surface.columns
            spacing: surface.gap
            Repeater {
                model: surface.cellCount
                BoardCell {
                    board: surface
                    dp: surface.dp
                    width: surface.cellSize
                    height: surface.cellSize
                }
            }
        }

        Rectangle {
            id: wrongRect
            objectName: "wrongRect"
            anchors.fill: parent
            anchors.margins: -6 * surface.dp
            radius: 18 * surface.dp
            color: "#40FF5A5A"
            border.color: "#FF7A6B"
            border.width: 4 * surface.dp
            opacity: 0
        }
        NumberAnimation {
            id: flash
            target: wrongRect
            property: "opacity"
            from: 1
            to: 0
        }
    }

    // The tip's written line, for the grown-up beside the child (the child sees the pair glow and
    // hears its name). In its own room above the board; it takes no touch.
    Rectangle {
        id: tipGroup
        objectName: "tipGroup"
        visible: surface.tipVisible
        y: header.height + (surface.tipRoom - height) / 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * surface.margin,
                        tipIcon.width + subLabel.implicitWidth + 36 * surface.dp)
        height: surface.tipRoom - 4 * surface.dp
        radius: height / 2
        color: "#FFF8DC"
        border.color: Theme.sun
        border.width: 2 * surface.dp
        Image {
            id: tipIcon
            x: 14 * surface.dp
            anchors.verticalCenter: parent.verticalCenter
            width: 22 * surface.dp
            height: width
            source: Device.asset("Asset/Icon/bulb.png")
            sourceSize.width: width
            sourceSize.height: height
            smooth: true
        }
        Text {
            id: subLabel
            objectName: "subLabel"
            textFormat: Text.PlainText
            anchors.left: tipIcon.right
            anchors.leftMargin: 8 * surface.dp
            anchors.right: parent.right
            anchors.rightMargin: 14 * surface.dp
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: surface.subLabel
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 17 * surface.dp
            font.bold: true
        }
    }

    GameOverPanel {
        id: overPanel
        objectName: "gameOverGroup"
        anchors.fill: parent
        dp: surface.dp
        visible: false
        // The rating card stands below the result, never over its buttons.
        bottomRoom: rating.stage === EstimateView.Card ? rating.cardRoom : 0
    }
    RatingPrompt {
        id: rating
        anchors.fill: parent
        dp: surface.dp
    }
    GameStartPanel {
        id: startPanel
        objectName: "gameStartGroup"
        anchors.fill: parent
        dp: surface.dp
        visible: false
    }
    WrongList {
        id: wrongPanel
        objectName: "wrongList"
        anchors.fill: parent
        dp: surface.dp
        visible: false
    }
    ScoreList {
        id: scorePanel
        objectName: "scoreList"
        anchors.fill: parent
        dp: surface.dp
        visible: false
    }
}
