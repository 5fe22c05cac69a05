import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Record

// The look of the record tab: the line's picture with the help button, the line's text, the two
// play bars, and the record bar; the no-voice cue over the line, the help panel over it all.
RecordView {
    id: recordTab

    // One dp of the screen the tab stands in (the lesson screen passes its own).
    property real dp: Theme.dpOf(Window.width, Window.height)

    controlGroup: controls
    progressGroup: progress

    // Where the line's card may stand: above the play bars.
    Item {
        id: cardRoom
        anchors.top: parent.top
        anchors.topMargin: 10 * recordTab.dp
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: progress.top
        anchors.bottomMargin: 10 * recordTab.dp
        width: parent.width - 28 * recordTab.dp
    }

    // The line on one card: its picture as large as the card's room allows, its text below it, or
    // beside it where that gives the picture more room (a wide, low card). The card is as tall as
    // what it holds, so it has no empty band.
    Rectangle {
        id: lineCard
        objectName: "lineCard"
        readonly property real pad: 8 * recordTab.dp
        readonly property real gap: 6 * recordTab.dp
        readonly property real innerWidth: Math.max(0, cardRoom.width - 2 * pad)
        readonly property real innerHeight: Math.max(0, cardRoom.height - 2 * pad)
        readonly property real aspect: pictureGroup.implicitWidth > 0
                                       ? pictureGroup.implicitHeight / pictureGroup.implicitWidth : 0.75
        readonly property bool hasText: recordTab.subText !== ""
        // The picture's width in each layout.
        readonly property real belowWidth: Math.max(0, Math.min(innerWidth,
            (innerHeight - (hasText ? textBelow.height + gap : 0)) / aspect))
        readonly property real besideText: 0.4 * innerWidth
        readonly property real besideWidth: hasText
            ? Math.max(0, Math.min(innerWidth - besideText - gap, innerHeight / aspect)) : 0
        readonly property bool beside: besideWidth > 1.1 * belowWidth
        readonly property real pictureWidth: beside ? besideWidth : belowWidth
        readonly property real pictureHeight: pictureWidth * aspect
        readonly property real contentHeight: beside ? Math.max(pictureHeight, textBeside.height)
            : pictureHeight + (hasText ? gap + textBelow.height : 0)

        anchors.centerIn: cardRoom
        width: cardRoom.width
        height: Math.min(cardRoom.height, contentHeight + 2 * pad)
        radius: 22 * recordTab.dp
        color: "white"
        border.color: "#D6ECF9"
        border.width: 3 * recordTab.dp

        // The text's height in each layout, measured unseen.
        Text {
            id: textBelow
            visible: false
            width: lineCard.innerWidth - 8 * recordTab.dp
            text: subLabel.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: subLabel.lineHeight
            font: subLabel.font
        }
        Text {
            id: textBeside
            visible: false
            width: lineCard.besideText
            text: subLabel.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: subLabel.lineHeight
            font: subLabel.font
        }

        Image {
            id: pictureGroup
            objectName: "pictureGroup"
            x: lineCard.beside ? lineCard.pad + (lineCard.innerWidth - lineCard.besideText - lineCard.gap
                                                 - width) / 2
                               : (lineCard.width - width) / 2
            y: lineCard.beside ? (lineCard.height - height) / 2 : (lineCard.height - lineCard.contentHeight) / 2
            width: lineCard.pictureWidth
            height: lineCard.pictureHeight
            source: recordTab.picture
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
        }

        Text {
            id: subLabel
            objectName: "subLabel"
            textFormat: Text.PlainText
            x: lineCard.beside ? lineCard.width - lineCard.pad - width : (lineCard.width - width) / 2
            y: lineCard.beside ? (lineCard.height - height) / 2 : pictureGroup.y + pictureGroup.height + lineCard.gap
            width: lineCard.beside ? lineCard.besideText : lineCard.innerWidth - 8 * recordTab.dp
            visible: text !== ""
            text: recordTab.subText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.1
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 16 * recordTab.dp
        }

        ImageButton {
            id: message
            objectName: "message"
            dp: recordTab.dp
            width: 50 * recordTab.dp
            height: width
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4 * recordTab.dp
            source: "Asset/RecordAsset/message.png"
            onTapped: recordTab.messageTap()
        }
    }

    // The last take heard no voice: an ear listening hard over the line, the words for the
    // grown-up below it, the record button inviting another try. The cue's voice says the words.
    // It takes no touch: the record button stays at hand.
    Item {
        id: noVoiceCue
        objectName: "noVoiceCue"
        anchors.fill: lineCard
        visible: opacity > 0
        opacity: recordTab.heardNothing ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 160 }
        }

        Rectangle {
            anchors.fill: parent
            radius: lineCard.radius
            color: "#E6FFFFFF"
            border.color: Theme.sun
            border.width: 4 * recordTab.dp
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 24 * recordTab.dp
            spacing: 10 * recordTab.dp
            Image {
                id: ear
                objectName: "noVoiceEar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(104 * recordTab.dp, noVoiceCue.height * 0.5)
                height: width
                source: Device.asset("Asset/Icon/ear.png")
                sourceSize.width: 160
                sourceSize.height: 160
                smooth: true
                // Cupped towards the child, again and again, while the cue shows.
                SequentialAnimation on rotation {
                    running: noVoiceCue.visible
                    loops: Animation.Infinite
                    NumberAnimation { to: -14; duration: 220; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 14; duration: 320; easing.type: Easing.InOutQuad }
                    NumberAnimation { to: 0; duration: 220; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: 240 }
                }
                SequentialAnimation on scale {
                    running: noVoiceCue.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 0.9; to: 1.08; duration: 500; easing.type: Easing.OutBack }
                    NumberAnimation { to: 0.9; duration: 500; easing.type: Easing.InOutQuad }
                }
            }
            Text {
                objectName: "noVoiceText"
                width: parent.width
                text: "没听到声音，再试一次"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.sunDeep
                font.family: Theme.font
                font.pixelSize: 20 * recordTab.dp
                font.bold: true
            }
        }
    }

    RecordProgress {
        id: progress
        objectName: "progressGroup"
        dp: recordTab.dp
        playEnabled: recordTab.playEnabled
        onRecordPlayControl: event => recordTab.recordPlayControl(event)
        anchors.bottom: hint.top
        anchors.bottomMargin: 4 * recordTab.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18 * recordTab.dp
        anchors.rightMargin: 18 * recordTab.dp
    }

    Item {
        id: hint
        anchors.bottom: controls.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 36 * recordTab.dp
        height: recordTab.micBlocked ? hintLabel.implicitHeight + 4 * recordTab.dp : 0
        visible: recordTab.micBlocked

        Text {
            id: hintLabel
            objectName: "micHint"
            width: parent.width
            text: "需要打开麦克风才能录音哦"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.berry
            font.family: Theme.font
            font.pixelSize: 16 * recordTab.dp
            font.bold: true
        }
    }

    RecordControls {
        id: controls
        objectName: "controlGroup"
        dp: recordTab.dp
        recordEnabled: recordTab.recordEnabled
        invite: recordTab.heardNothing
        onRecordControl: event => recordTab.recordControl(event)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6 * recordTab.dp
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
