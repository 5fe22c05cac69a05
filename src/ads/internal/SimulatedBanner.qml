pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets

// The simulated banner: a plain placeholder, labelled as simulated, with nothing asking for a tap.
Item {
    id: banner

    property real dp: 1
    property bool faceMade: false

    signal tapped()

    onVisibleChanged: if (visible) faceMade = true

    Rectangle {
        anchors.fill: parent
        color: "#ECEFF3"
        border.color: "#9AA3B2"
        border.width: Math.max(1, banner.dp)
        scale: area.pressed ? 0.97 : 1
        Behavior on scale {
            NumberAnimation { duration: 90 }
        }

        // Its words are made when it first shows, then kept.
        Repeater {
            model: banner.faceMade || banner.visible ? 1 : 0
            delegate: Item {
                anchors.fill: parent
                Row {
                    anchors.centerIn: parent
                    spacing: 10 * banner.dp

                    Rectangle {
                        objectName: "simulatedBannerLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: label.implicitWidth + 14 * banner.dp
                        height: label.implicitHeight + 6 * banner.dp
                        radius: 4 * banner.dp
                        color: "#5B6474"

                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: "模拟广告"
                            color: "white"
                            font.family: Theme.font
                            font.pixelSize: Math.min(15 * banner.dp, banner.height * 0.4)
                            font.bold: true
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "横幅广告位"
                        color: "#5B6474"
                        font.family: Theme.font
                        font.pixelSize: Math.min(13 * banner.dp, banner.height * 0.35)
                    }
                }
            }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: banner.tapped()
    }
}
