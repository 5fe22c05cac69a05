pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets

// The simulated full-screen ad: a placeholder labelled as simulated, with a close control.
Rectangle {
    id: screen

    property real dp: 1
    property bool rewarded: false
    // Its words and close control are made when it first shows, then kept.
    property bool faceMade: false

    signal tapped()
    signal closed()

    color: "#F4F6F9"
    onVisibleChanged: if (visible) faceMade = true

    // The whole face is the ad; it also keeps touches from the screens below while it stands.
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: screen.tapped()
    }

    Repeater {
        model: screen.faceMade || screen.visible ? 1 : 0
        delegate: Item {
            anchors.fill: parent
            Column {
                anchors.centerIn: parent
                spacing: 18 * screen.dp
                scale: area.pressed ? 0.98 : 1
                Behavior on scale {
                    NumberAnimation { duration: 90 }
                }

                Rectangle {
                    objectName: "simulatedFullScreenLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: label.implicitWidth + 28 * screen.dp
                    height: label.implicitHeight + 12 * screen.dp
                    radius: 8 * screen.dp
                    color: "#5B6474"

                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: "模拟广告"
                        color: "white"
                        font.family: Theme.font
                        font.pixelSize: 30 * screen.dp
                        font.bold: true
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: screen.rewarded ? "激励广告位" : "全屏广告位"
                    color: "#5B6474"
                    font.family: Theme.font
                    font.pixelSize: 20 * screen.dp
                }
            }

            PillButton {
                objectName: "simulatedAdClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 16 * screen.dp
                dp: screen.dp
                text: "关闭"
                color: "#5B6474"
                onTapped: screen.closed()
            }
        }
    }
}
