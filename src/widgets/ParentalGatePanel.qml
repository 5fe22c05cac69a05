pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets

// The look of the parental gate: a modal card over the whole window with the task, the digits
// typed so far, a keypad and a cancel button.
ParentalGate {
    id: gate

    // The card covers the whole window, above every screen.
    readonly property Item overlay: gate.Window.contentItem
    readonly property real dp: overlay ? Theme.dpOf(overlay.width, overlay.height) : 1
    readonly property real keySize: 62 * dp
    // The card is made when the gate is first asked, then kept.
    property bool made: false

    onShownChanged: if (shown) made = true

    Repeater {
        model: gate.made ? 1 : 0
        delegate: Item {
            Connections {
                target: gate
                function onWrongAnswer(): void { shake.restart() }
            }

            // Modal: the window dims, and a touch beside the card reaches nothing behind it.
            Rectangle {
                parent: gate.overlay
                anchors.fill: parent
                z: 1000
                visible: gate.shown
                color: "#99203040"
                MouseArea {
                    anchors.fill: parent
                }

                Rectangle {
                    id: panel
                    readonly property real padding: 22 * gate.dp
                    anchors.centerIn: parent
                    width: Math.min(gate.overlay ? gate.overlay.width * 0.9 : 320, 340 * gate.dp)
                    height: card.height + 2 * padding
                    radius: 28 * gate.dp
                    color: "white"
                    border.color: Theme.sky
                    border.width: 4 * gate.dp

                    Column {
                        id: card
                        objectName: "gatePanel"
                        x: panel.padding
                        y: panel.padding
                        width: panel.width - 2 * panel.padding
                        spacing: 10 * gate.dp

                        transform: Translate { id: shift }
                        SequentialAnimation {
                            id: shake
                            NumberAnimation { target: shift; property: "x"; to: 10 * gate.dp; duration: 50 }
                            NumberAnimation { target: shift; property: "x"; to: -10 * gate.dp; duration: 80 }
                            NumberAnimation { target: shift; property: "x"; to: 0; duration: 50 }
                        }

                        Text {
                            objectName: "gateTitle"
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: gate.title
                            color: Theme.ink
                            font.family: Theme.font
                            font.pixelSize: 24 * gate.dp
                            font.bold: true
                        }
                        Text {
                            objectName: "gateQuestion"
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: gate.question
                            color: Theme.skyDeep
                            font.family: Theme.font
                            font.pixelSize: 21 * gate.dp
                            font.bold: true
                        }
                        // One dot per digit of the answer, filled as they are typed.
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 12 * gate.dp
                            Repeater {
                                model: gate.answerLength
                                Rectangle {
                                    required property int index
                                    width: 16 * gate.dp
                                    height: width
                                    radius: width / 2
                                    color: index < gate.typedCount ? Theme.sky : "transparent"
                                    border.color: Theme.sky
                                    border.width: 2 * gate.dp
                                }
                            }
                        }
                        Text {
                            objectName: "gateHint"
                            textFormat: Text.PlainText
                            width: parent.width
                            height: 22 * gate.dp
                            horizontalAlignment: Text.AlignHCenter
                            text: gate.hint
                            color: Theme.berry
                            font.family: Theme.font
                            font.pixelSize: 15 * gate.dp
                        }
                        Grid {
                            anchors.horizontalCenter: parent.horizontalCenter
                            columns: 3
                            spacing: 10 * gate.dp
                            Repeater {
                                model: [1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0, -1]
                                Item {
                                    id: key
                                    required property int modelData
                                    width: gate.keySize
                                    height: gate.keySize
                                    RoundButton {
                                        objectName: "gateKey" + key.modelData
                                        visible: key.modelData >= 0
                                        anchors.fill: parent
                                        dp: gate.dp
                                        color: Theme.skyPale
                                        shadowColor: "#331377B3"
                                        onTapped: gate.digit(key.modelData)
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.centerIn: parent
                                            text: key.modelData
                                            color: Theme.ink
                                            font.family: Theme.font
                                            font.pixelSize: 26 * gate.dp
                                            font.bold: true
                                        }
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 4 * gate.dp }
                        PillButton {
                            objectName: "gateCancel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            dp: gate.dp
                            text: "取消"
                            color: "#B8C2D6"
                            onTapped: gate.cancel()
                        }
                    }
                }
            }
        }
    }
}
