import QtQuick
import Murrin.Widgets

// The look of the side bar: a mask over the screen and a panel that slides in from the right,
// with the two loop switches and three store links.
SlideBar {
    id: side

    property real dp: 1

    clip: true
    slideBar: panel
    maskRect: mask
    localLoop: localSwitch
    allLoop: allSwitch
    move1: openMove
    move2: closeMove

    Rectangle {
        id: mask
        objectName: "maskRect"
        anchors.fill: parent
        visible: false
        opacity: 0
        color: "#1B2A40"
        MouseArea {
            anchors.fill: parent
            onClicked: side.maskTap()
        }
    }

    Rectangle {
        id: panel
        objectName: "slideBar"
        x: side.width
        width: Math.min(side.width * 0.78, 330 * side.dp)
        height: side.height
        visible: false
        color: "white"

        // A swipe to the right on the panel closes it.
        MouseArea {
            property real startX: 0
            property real startY: 0
            anchors.fill: parent
            onPressed: mouse => { startX = mouse.x; startY = mouse.y }
            onReleased: mouse => side.panelSwipe(mouse.x - startX, mouse.y - startY)
        }

        Rectangle {
            id: header
            width: parent.width
            height: 92 * side.dp
            color: Theme.sun
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 22 * side.dp
                anchors.verticalCenter: parent.verticalCenter
                text: "🌈  设置"
                color: "white"
                font.family: Theme.font
                font.pixelSize: 26 * side.dp
                font.bold: true
                style: Text.Raised
                styleColor: "#40A06000"
            }
        }

        Column {
            anchors.top: header.bottom
            anchors.topMargin: 12 * side.dp
            width: parent.width

            SectionTitle { text: "课程播放" }

            SwitchRow {
                icon: "🔂"
                title: "本课循环"
                hint: "学完这一课，再学一遍"
                SlideSwitch {
                    id: localSwitch
                    objectName: "localLoop"
                    dp: side.dp
                }
            }
            SwitchRow {
                icon: "🔁"
                title: "全部循环"
                hint: "学完接着学下一课"
                SlideSwitch {
                    id: allSwitch
                    objectName: "allLoop"
                    dp: side.dp
                }
            }

            SectionTitle { text: "更多" }

            LinkRow { objectName: "moreApp"; icon: "🧩"; title: "更多应用"; onTapped: side.openLink("moreApp") }
            LinkRow { objectName: "goEstimate"; icon: "⭐"; title: "给我们评分"; onTapped: side.openLink("goEstimate") }
            LinkRow { objectName: "aboutUs"; icon: "🏠"; title: "关于我们"; onTapped: side.openLink("aboutUs") }
        }
    }

    ParallelAnimation {
        id: openMove
        NumberAnimation { target: panel; property: "x"; to: side.width - panel.width; duration: 280; easing.type: Easing.OutCubic }
        NumberAnimation { target: mask; property: "opacity"; to: 0.45; duration: 280 }
    }
    ParallelAnimation {
        id: closeMove
        NumberAnimation { target: panel; property: "x"; to: side.width; duration: 240; easing.type: Easing.InCubic }
        NumberAnimation { target: mask; property: "opacity"; to: 0; duration: 240 }
    }

    component SectionTitle: Text {
        x: 22 * side.dp
        height: 40 * side.dp
        verticalAlignment: Text.AlignVCenter
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: 15 * side.dp
        font.bold: true
    }

    component SwitchRow: Item {
        id: row
        property string icon
        property string title
        property string hint
        default property alias control: slotItem.data
        width: panel.width
        height: 76 * side.dp

        Text {
            id: iconLabel
            x: 18 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            text: row.icon
            font.pixelSize: 26 * side.dp
        }
        Column {
            anchors.left: iconLabel.right
            anchors.leftMargin: 12 * side.dp
            anchors.right: slotItem.left
            anchors.rightMargin: 8 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2 * side.dp
            Text {
                width: parent.width
                text: row.title
                color: Theme.ink
                elide: Text.ElideRight
                font.family: Theme.font
                font.pixelSize: 19 * side.dp
                font.bold: true
            }
            Text {
                width: parent.width
                text: row.hint
                color: Theme.inkSoft
                wrapMode: Text.Wrap
                font.family: Theme.font
                font.pixelSize: 13 * side.dp
            }
        }
        Item {
            id: slotItem
            anchors.right: parent.right
            anchors.rightMargin: 18 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            width: 66 * side.dp
            height: 48 * side.dp
        }
        Rectangle {
            anchors.bottom: parent.bottom
            x: 18 * side.dp
            width: parent.width - 36 * side.dp
            height: 1
            color: Theme.line
        }
    }

    component LinkRow: Item {
        id: link
        property string icon
        property string title
        signal tapped()
        width: panel.width
        height: 64 * side.dp

        Rectangle {
            anchors.fill: parent
            color: linkArea.pressed ? Theme.skyPale : "transparent"
        }
        Text {
            id: linkIcon
            x: 18 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            text: link.icon
            font.pixelSize: 24 * side.dp
        }
        Text {
            anchors.left: linkIcon.right
            anchors.leftMargin: 12 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            text: link.title
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 18 * side.dp
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 22 * side.dp
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            color: Theme.inkSoft
            font.pixelSize: 30 * side.dp
        }
        MouseArea {
            id: linkArea
            anchors.fill: parent
            onClicked: link.tapped()
        }
    }
}
