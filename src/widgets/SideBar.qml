pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The look of the side bar: a mask over the screen and a panel that slides in from the right,
// with the two loop switches, the parents' corner (where the screen hosts it) and three store
// links.
SlideBar {
    id: side

    property real dp: 1
    // The panel's pictures and words are made when it first comes out (its switches at once:
    // they show the settings from the start), then kept.
    property bool made: false

    clip: true
    slideBar: panel
    maskRect: mask
    localLoop: localSwitch
    allLoop: allSwitch
    gate: gate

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
        onVisibleChanged: if (visible) side.made = true

        // A swipe to the right on the panel closes it.
        MouseArea {
            property real startX: 0
            property real startY: 0
            anchors.fill: parent
            onPressed: mouse => { startX = mouse.x; startY = mouse.y }
            onReleased: mouse => side.panelSwipe(mouse.x - startX, mouse.y - startY)
        }

        Repeater {
            model: side.made ? 1 : 0
            delegate: Rectangle {
                width: parent.width
                height: 92 * side.dp
                color: Theme.sun
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 22 * side.dp
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0.46 * headerTitle.font.pixelSize
                    Image {
                        readonly property real edge: headerTitle.font.pixelSize
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: 0.05 * edge
                        width: 1.0625 * edge
                        height: edge
                        source: Device.asset("Asset/Icon/rainbow.png")
                        sourceSize.width: edge
                        sourceSize.height: edge
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    Text {
                        id: headerTitle
                        text: "设置"
                        color: "white"
                        font.family: Theme.font
                        font.pixelSize: 26 * side.dp
                        font.bold: true
                        style: Text.Raised
                        styleColor: "#40A06000"
                    }
                }
            }
        }

        Column {
            y: 92 * side.dp + 12 * side.dp
            width: parent.width

            Repeater {
                model: side.made ? 1 : 0
                delegate: SectionTitle { dp: side.dp; text: "课程播放" }
            }

            SwitchRow {
                dp: side.dp
                made: side.made
                width: panel.width
                icon: "Asset/Icon/loopOne.png"
                title: "本课循环"
                hint: "学完这一课，再学一遍"
                SlideSwitch {
                    id: localSwitch
                    objectName: "localLoop"
                    dp: side.dp
                }
            }
            SwitchRow {
                dp: side.dp
                made: side.made
                width: panel.width
                icon: "Asset/Icon/loopAll.png"
                title: "全部循环"
                hint: "学完接着学下一课"
                SlideSwitch {
                    id: allSwitch
                    objectName: "allLoop"
                    dp: side.dp
                }
            }

            Repeater {
                model: side.made ? 1 : 0
                delegate: Column {
                    // Where the screen hosts the parents' corner.
                    SectionTitle { dp: side.dp; text: "家长"; visible: side.parentsEntry }
                    LinkRow { dp: side.dp; width: panel.width; visible: side.parentsEntry; objectName: "parents"; icon: "Asset/Icon/teacher.png"; title: "家长中心"; onReleasedAfter: (dx, dy) => side.linkTouch("parents", dx, dy) }

                    SectionTitle { dp: side.dp; text: "更多" }

                    LinkRow { dp: side.dp; width: panel.width; objectName: "moreApp"; icon: "Asset/Icon/puzzle.png"; title: "更多应用"; onReleasedAfter: (dx, dy) => side.linkTouch("moreApp", dx, dy) }
                    LinkRow { dp: side.dp; width: panel.width; objectName: "goEstimate"; icon: "Asset/Icon/star.png"; title: "给我们评分"; onReleasedAfter: (dx, dy) => side.linkTouch("goEstimate", dx, dy) }
                    LinkRow { dp: side.dp; width: panel.width; objectName: "aboutUs"; icon: "Asset/Icon/house.png"; title: "关于我们"; onReleasedAfter: (dx, dy) => side.linkTouch("aboutUs", dx, dy) }
                }
            }
        }
    }

    // The panel slides to where the side bar wants it, and reports when it is there.
    states: State {
        name: "in"
        when: side.panelIn
        PropertyChanges { target: panel; x: side.width - panel.width }
        PropertyChanges { target: mask; opacity: 0.45 }
    }
    transitions: [
        Transition {
            to: "in"
            onRunningChanged: if (!running) side.moveEnded()
            NumberAnimation { targets: [panel, mask]; properties: "x,opacity"; duration: 280; easing.type: Easing.OutCubic }
        },
        Transition {
            from: "in"
            onRunningChanged: if (!running) side.moveEnded()
            NumberAnimation { targets: [panel, mask]; properties: "x,opacity"; duration: 240; easing.type: Easing.InCubic }
        }
    ]

    // Every link row asks an adult first.
    ParentalGatePanel {
        id: gate
        objectName: "linkGate"
        anchors.fill: parent
    }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        property real dp: 1
        x: 22 * dp
        height: 40 * dp
        verticalAlignment: Text.AlignVCenter
        color: Theme.inkSoft
        font.family: Theme.font
        font.pixelSize: 15 * dp
        font.bold: true
    }

    component SwitchRow: Item {
        id: row
        property real dp: 1
        // Its picture and words are made (the switch is there from the start).
        property bool made: true
        // a packaged picture path (Asset/Icon/...)
        property string icon
        property string title
        property string hint
        default property alias control: slotItem.data
        height: 76 * row.dp

        Repeater {
            model: row.made ? 1 : 0
            delegate: Item {
                anchors.left: parent.left
                anchors.right: slotItem.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                Image {
                    id: iconLabel
                    x: 18 * row.dp
                    anchors.verticalCenter: parent.verticalCenter
                    width: 27.6 * row.dp
                    height: 26 * row.dp
                    source: Device.asset(row.icon)
                    sourceSize.width: 26 * row.dp
                    sourceSize.height: 26 * row.dp
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Column {
                    anchors.left: iconLabel.right
                    anchors.leftMargin: 12 * row.dp
                    anchors.right: parent.right
                    anchors.rightMargin: 8 * row.dp
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2 * row.dp
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: row.title
                        color: Theme.ink
                        elide: Text.ElideRight
                        font.family: Theme.font
                        font.pixelSize: 19 * row.dp
                        font.bold: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: row.hint
                        color: Theme.inkSoft
                        wrapMode: Text.Wrap
                        font.family: Theme.font
                        font.pixelSize: 13 * row.dp
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 18 * row.dp
                    width: row.width - 36 * row.dp
                    height: 1
                    color: Theme.line
                }
            }
        }
        Item {
            id: slotItem
            anchors.right: parent.right
            anchors.rightMargin: 18 * row.dp
            anchors.verticalCenter: parent.verticalCenter
            width: 66 * row.dp
            height: 48 * row.dp
        }
    }

    component LinkRow: Item {
        id: link
        property real dp: 1
        // a packaged picture path (Asset/Icon/...)
        property string icon
        property string title
        // The finger lifted after moving by (dx, dy).
        signal releasedAfter(real dx, real dy)
        height: 64 * link.dp

        Rectangle {
            anchors.fill: parent
            color: linkArea.pressed ? Theme.skyPale : "transparent"
        }
        Image {
            id: linkIcon
            x: 18 * link.dp
            anchors.verticalCenter: parent.verticalCenter
            width: 25.5 * link.dp
            height: 24 * link.dp
            source: Device.asset(link.icon)
            sourceSize.width: 24 * link.dp
            sourceSize.height: 24 * link.dp
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: linkIcon.right
            anchors.leftMargin: 12 * link.dp
            anchors.verticalCenter: parent.verticalCenter
            text: link.title
            color: Theme.ink
            font.family: Theme.font
            font.pixelSize: 18 * link.dp
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 22 * link.dp
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            color: Theme.inkSoft
            font.pixelSize: 30 * link.dp
        }
        MouseArea {
            id: linkArea
            property real startX: 0
            property real startY: 0
            anchors.fill: parent
            onPressed: mouse => { startX = mouse.x; startY = mouse.y }
            onReleased: mouse => link.releasedAfter(mouse.x - startX, mouse.y - startY)
        }
    }
}
